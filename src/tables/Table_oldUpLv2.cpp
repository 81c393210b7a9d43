/*
 * Generates levels 0 to 300 of units 11 to 20, 3010 rows in all, on the first Rows() call and
 * keeps them.
 */
#include "tables/Table_oldUpLv2.h"

#include "tables/UnitLevelRules.h"

Table_oldUpLv2::RowMap Table_oldUpLv2::Build() {
    RowMap rows("Table_oldUpLv2");
    UnitLevelRules::AddUnits(rows, 11, 20);
    return rows;
}

const Table_oldUpLv2::RowMap& Table_oldUpLv2::Rows() {
    static const RowMap rows = Build();
    return rows;
}
