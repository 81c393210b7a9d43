/*
 * Resolves unit level keys to rows spread over two tables. Find() picks the table by comparing the
 * key with the first table's last key; of the two getters built on it, one throws on a miss and
 * the other reports false. Highest levels come from a map filled by one scan of both tables' keys.
 */
#include "tables/UnitLevelLookup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "tables/Table_oldUpLv1.h"
#include "tables/Table_oldUpLv2.h"

namespace UnitLevelLookup {
namespace {

bool FitsKey(std::int64_t key) {
    return key >= std::numeric_limits<int>::min() && key <= std::numeric_limits<int>::max();
}

const OldLvData* Find(std::int64_t key) {
    // Without this check the cast could cut 2^32 + 10001 down to 10001 and find a row of unit 1.
    if (!FitsKey(key)) return nullptr;
    const int k = static_cast<int>(key);
    return key > kLastKeyOfFirstTable ? Table_oldUpLv2::Rows().Find(k) : Table_oldUpLv1::Rows().Find(k);
}

template <class Table>
void AddMaxLevels(std::map<int, int>& levels) {
    for (const auto& [key, row] : Table::Rows()) {
        // Key 110300 splits into unit 11 and level 300. try_emplace leaves an existing entry
        // alone, so the highest level so far survives. The unit comes from the key because unit
        // 1's level-0 row carries id 0.
        int& highest = levels.try_emplace(key / 10000, key % 10000).first->second;
        highest = std::max(highest, key % 10000);
    }
}

}  // namespace

OldLvData GetOldLvData(std::int64_t key) {
    if (const OldLvData* row = Find(key)) return *row;
    throw TableKeyNotFound(key > kLastKeyOfFirstTable ? "Table_oldUpLv2" : "Table_oldUpLv1", std::to_string(key));
}

bool TryGetOldLvData(std::int64_t key, OldLvData& out) {
    const OldLvData* row = Find(key);
    // A miss overwrites out as well, so no row from an earlier call lingers in it.
    out = row ? *row : OldLvData{};
    return row != nullptr;
}

bool HasOldLvData(std::int64_t key) {
    if (key > kLastKey || !FitsKey(key)) return false;
    const int k = static_cast<int>(key);
    return Table_oldUpLv1::Rows().Contains(k) || Table_oldUpLv2::Rows().Contains(k);
}

const std::map<int, int>& MaxLevels() {
    static const std::map<int, int> levels = [] {
        std::map<int, int> built;
        AddMaxLevels<Table_oldUpLv1>(built);
        AddMaxLevels<Table_oldUpLv2>(built);
        return built;
    }();
    return levels;
}

int GetMaxLevel(int unitId) {
    const auto& levels = MaxLevels();
    auto it = levels.find(unitId);
    if (it == levels.end()) throw TableKeyNotFound("TowerLevelMax", std::to_string(unitId));
    return it->second;
}

}  // namespace UnitLevelLookup
