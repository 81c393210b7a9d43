// Value names of the technique kinds.
#include "data/TechniqueType.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

// Converts technique kinds to text and back through one name table per enum, searched from the
// front by two shared templates. A value missing from its table is written as its decimal number,
// and parsing accepts such numbers, so unnamed kinds survive a round trip.
constexpr std::array<std::pair<TechniqueType, std::string_view>, 6> kTechNames{{
    {TechniqueType::Atk, "Atk"},
    {TechniqueType::Crit, "Crit"},
    {TechniqueType::Speed, "Speed"},
    {TechniqueType::kj_hc, "kj_hc"},
    {TechniqueType::kj_th, "kj_th"},
    {TechniqueType::Reborn, "Reborn"},
}};

// A separate table is needed because the same number can differ between the enums: 3 is Speed
// above but doubleShoot here.
constexpr std::array<std::pair<RankEndlessTechniqueType, std::string_view>, 5> kRankNames{{
    {RankEndlessTechniqueType::Atk, "Atk"},
    {RankEndlessTechniqueType::Crit, "Crit"},
    {RankEndlessTechniqueType::doubleShoot, "doubleShoot"},
    {RankEndlessTechniqueType::Strengthen, "Strengthen"},
    {RankEndlessTechniqueType::kj_hc, "kj_hc"},
}};

template <class E, std::size_t N>
std::string NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}

// Names are tried first, then a complete decimal int: "4" gives the unnamed value 4, while "Crit2"
// gives nothing.
template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text) {
    for (const auto& [v, name] : names)
        if (name == text) return v;
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // Valid for any int, since both enums have int as their fixed underlying type.
    return static_cast<E>(number);
}

}  // namespace

std::string TechniqueTypeName(TechniqueType type) { return NameOf(kTechNames, type); }
std::string RankEndlessTechniqueTypeName(RankEndlessTechniqueType type) { return NameOf(kRankNames, type); }

std::optional<TechniqueType> ParseTechniqueType(std::string_view text) { return Parse(kTechNames, text); }
std::optional<RankEndlessTechniqueType> ParseRankEndlessTechniqueType(std::string_view text) {
    return Parse(kRankNames, text);
}
