#include "tables/Table_oldUpLv1.h"

#include "tables/UnitLevelRules.h"

Table_oldUpLv1::RowMap Table_oldUpLv1::Build() {
    using namespace UnitLevelRules;
    RowMap rows("Table_oldUpLv1");
    rows.Reserve(10 * (kMaxLevel + 1));
    // Unit 1 starts with its first raise free and one point of attack, and its level-0 row
    // carries unit id 0. Readers take the unit from the key, so that id is kept as it stands.
    rows.Add(kKeyStride, OldLvData{kKeyStride, "0", "1", 0});
    for (int level = 1; level <= kMaxLevel; ++level) rows.Add(kKeyStride + level, MakeRow(1, level));
    AddUnits(rows, 2, 10);
    return rows;
}

const Table_oldUpLv1::RowMap& Table_oldUpLv1::Rows() {
    static const RowMap rows = Build();
    return rows;
}
