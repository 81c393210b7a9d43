// Lookups over both unit level tables by key (unit id × 10000 + level): the row, whether it
// exists, and each unit's highest level. CommonMethod's GetOldLvData/HasOldLvData and
// TowerLevelMax forward here.
#pragma once

#include <cstdint>
#include <map>

#include "tables/OldLvData.h"
#include "tables/TableRows.h"  // TableKeyNotFound

namespace UnitLevelLookup {

constexpr std::int64_t kLastKeyOfFirstTable = 100300;  // keys above it live in Table_oldUpLv2
constexpr std::int64_t kLastKey = 200300;

// In 64 bits, so that no unit id or level can wrap onto another row's key.
constexpr std::int64_t Key(int unitId, int level) { return std::int64_t{unitId} * 10000 + level; }

// A copy of the row; a key that its table lacks throws TableKeyNotFound.
OldLvData GetOldLvData(std::int64_t key);
// True and the row, or false and the empty row.
bool TryGetOldLvData(std::int64_t key, OldLvData& out);
// False above the last key of the second table; otherwise whether either table holds the key.
bool HasOldLvData(std::int64_t key);

// Unit id → highest upgrade level among its rows, built once from the keys of both tables.
const std::map<int, int>& MaxLevels();
// The highest level of a unit; a unit without rows throws TableKeyNotFound.
int GetMaxLevel(int unitId);

}  // namespace UnitLevelLookup
