// The technique kinds: the tech tree researched with tech coins and the techniques bought
// during a ranked endless trial. Stored maps name them by these value names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Type 4 (the offline-income technique) has rows in the technique table but no name; it is
// stored and looked up like the others, under the text "4".
enum class TechniqueType : int { Atk = 1, Crit = 2, Speed = 3, kj_hc = 5, kj_th = 6, Reborn = 7 };

enum class RankEndlessTechniqueType : int { Atk = 1, Crit = 2, doubleShoot = 3, Strengthen = 4, kj_hc = 5 };

// The value name ("Atk", "Reborn", ...); a value without a name gives its decimal number.
std::string TechniqueTypeName(TechniqueType type);
std::string RankEndlessTechniqueTypeName(RankEndlessTechniqueType type);

// A value name, or a decimal number (any number: stored maps may hold unnamed types).
// Nothing for any other text.
std::optional<TechniqueType> ParseTechniqueType(std::string_view text);
std::optional<RankEndlessTechniqueType> ParseRankEndlessTechniqueType(std::string_view text);
