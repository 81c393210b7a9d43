// Unit level table of units 11 to 20 (keys 110000 to 200300): price and attack gain per upgrade level.
#pragma once

#include "tables/OldLvData.h"
#include "tables/TableRows.h"

struct Table_oldUpLv2 {
    ZB_TABLE_ROWS(int, OldLvData)

    // Generates every row from the unit level rule; Rows() keeps the one copy the game reads.
    static RowMap Build();
};
