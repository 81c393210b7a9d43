// The number rules of the battle: a unit's attack from its upgrades and stars, the gain and
// price of an upgrade, the ranked endless power, the endless bosses' hit points, a level's
// reward, and the two stored values of the skill offer (its cards and the pending flag).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/BigInteger.h"

// Static members only; reads the player data and the design tables on every call. Unit ids
// run from 1 to the number of Zorbit kinds: an id without unit level or star rows is an error
// of the lookup (TableKeyNotFound).
class BattleFormular {
public:

    // The attack of one Zorbit of the kind, in single precision, truncated: (the gains of its
    // upgrade levels 2.. plus its base) × (1 + star bonus / 100). The base of kind 1 is its
    // level-1 gain, of every higher kind twice the attack of the kind below, so upgrades and
    // stars of a kind raise every kind above it.
    static std::int64_t GetTowerAttack(int unitId);
    // The attack gained at a level; 0 below 1 or above the unit's highest level.
    static std::int64_t GetTowerLevelGain(int unitId, int level);
    // The price of the next upgrade; -1 at the highest level.
    static std::int64_t GetTowerUpgradeCost(int unitId);
    // 2^(unitId - 1), the ranked endless power (1 for ids up to 1).
    static BigInteger GetTowerPower(int unitId);
    // 100 × 2^(n - 1), exact at every level (0 for n below 1).
    static BigInteger GetEndlessValue(int n);
    // The ranked endless boss of level n (n from 1): level 1 has 100, each later level adds
    // (n - 1) × 100, times 2^(n / 5) at every fifth level.
    static BigInteger GetRankEndlessValue(int n);
    // The coin reward of a chapter level, from its level record.
    static BigInteger GetLevelReward(int chapter, int level);

    // The stored skill offer; none when the key is absent or holds anything but an array.
    static std::optional<std::vector<int>> LoadCards();
    // none is stored as the JSON text null.
    static void SaveCards(const std::optional<std::vector<int>>& cards);
    // 0 when no skill choice is pending; read from the store once, then cached (a stored -1
    // is read again on every call).
    static int GetSkillSelectable();
    static void SetSkillSelectable(int value);

    // Forgets the cached pending flag, as a new process would (tests only).
    static void ResetCacheForTests() { skillSelectableCache = -1; }

private:
    static inline int skillSelectableCache = -1;
};
