// The closed rule behind both unit level tables: upgrade price and attack gain of
// every unit id at every upgrade level from 0 to 300.
#pragma once

#include <cstdint>
#include <string>

#include "tables/OldLvData.h"
#include "tables/TableRows.h"

namespace UnitLevelRules {

constexpr int kMaxLevel = 300;
constexpr int kKeyStride = 10000;  // key = unit id × 10000 + level

// Every price and gain of unit u scales with 2^(u-1), the unit's worth.
inline std::int64_t UnitWorth(int unitId) { return std::int64_t{1} << (unitId - 1); }

// Price of going from this level to the next. The raise out of level 0 costs four times the cubic's 126.
inline std::int64_t UpgradeCost(int unitId, int level) {
    const std::int64_t l = level;
    const std::int64_t cubic = level == 0 ? 504 : 4 * l * l * l + 24 * l * l + 46 * l + 126;
    return UnitWorth(unitId) * cubic;
}

// Attack gained on reaching the level; every tenth level brings a far larger share.
inline std::int64_t AttackGain(int unitId, int level) {
    if (level == 0) return 0;
    const std::int64_t tens = level / 10;
    const std::int64_t share = level % 10 == 0 ? 8 * tens * (tens + 1) : tens + 1;
    return UnitWorth(unitId) * share + std::int64_t{unitId} * level;
}

inline OldLvData MakeRow(int unitId, int level) {
    return OldLvData{unitId * kKeyStride + level, std::to_string(UpgradeCost(unitId, level)),
                     std::to_string(AttackGain(unitId, level)), unitId};
}

// Adds the rows of units first..last, levels 0..300 each, in ascending key order.
inline void AddUnits(TableRows<int, OldLvData>& rows, int firstUnit, int lastUnit) {
    rows.Reserve(rows.Count() + std::size_t(lastUnit - firstUnit + 1) * (kMaxLevel + 1));
    for (int unit = firstUnit; unit <= lastUnit; ++unit)
        for (int level = 0; level <= kMaxLevel; ++level) rows.Add(unit * kKeyStride + level, MakeRow(unit, level));
}

}  // namespace UnitLevelRules
