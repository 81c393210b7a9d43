// Unit level table of units 1 to 10 (keys 10000 to 100300): price and attack gain per upgrade level.
#pragma once

#include "tables/OldLvData.h"
#include "tables/TableRows.h"

struct Table_oldUpLv1 {
    ZB_TABLE_ROWS(int, OldLvData)

    // Generates every row from the unit level rule; Rows() keeps the one copy the game reads.
    static RowMap Build();
};
