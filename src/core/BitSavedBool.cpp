/*
 * Converts between a vector of flags and a 32-bit integer through unsigned arithmetic, with both
 * directions sharing the same 31-bit limit.
 */
#include "core/BitSavedBool.h"

#include <stdexcept>

namespace {
constexpr int kMaxBits = 31;  // a stored value stays a non-negative int
}

std::vector<bool> BitSavedBool::FromInt(std::int32_t value, int count) {
    std::vector<bool> flags(count > 0 ? static_cast<std::size_t>(count) : 0, false);
    const auto bits = static_cast<std::uint32_t>(value);
    // Value 5 with count 4 gives true, false, true, false; a count past 31 leaves the extra flags
    // false.
    for (int i = 0; i < count && i < kMaxBits; ++i) flags[static_cast<std::size_t>(i)] = ((bits >> i) & 1u) != 0;
    return flags;
}

std::int32_t BitSavedBool::ToInt(const std::vector<bool>& flags) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Clear flags are skipped before the limit check, so a longer vector still converts while
        // its extra flags are false.
        if (!flags[i]) continue;
        if (i >= static_cast<std::size_t>(kMaxBits)) throw std::out_of_range("BitSavedBool: more than 31 flags");
        v |= 1u << i;
    }
    return static_cast<std::int32_t>(v);
}
