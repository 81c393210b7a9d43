/*
 * Builds an artifact table with one row per level, its bonuses growing linearly and its name taken
 * from a fixed list.
 */
#include "tables/ArtifactLevels.h"

#include <algorithm>
#include <iterator>

namespace ArtifactLevels {

TableRows<int, Table_artifact::Data> Build(const char* tableName, int levels, int percentPerLevel) {
    static const char* const kNames[] = {"板砖", "菜刀",   "折凳",     "迟盾", "智杖",
                                         "电锯", "士巴拿", "电刑神剑", "神杖", "青龙偃月刀"};
    constexpr int kNamed = static_cast<int>(std::size(kNames));
    TableRows<int, Table_artifact::Data> rows(tableName);
    rows.Reserve(static_cast<std::size_t>(levels));
    for (int level = 1; level <= levels; ++level) {
        const int bonus = percentPerLevel * level;
        // Level 12 takes index min(12, 10) - 1 = 9, the last name; at 5 percent per level both its
        // bonuses are 60.
        rows.Add(level - 1, {level - 1, kNames[std::min(level, kNamed) - 1], level, bonus, bonus});
    }
    return rows;
}

}  // namespace ArtifactLevels
