// Skill tier weights of the mining fight; only the row count is read (the upper bound of the
// selection level), since the mining offer draws among all its skills without tiers.
#pragma once

#include "tables/TableRows.h"

struct Table_MiningFighting_selectLevel {
    struct Data {
        int level = 0;
        int weight1 = 0;
        int weight2 = 0;
        int weight3 = 0;
    };
    ZB_TABLE_ROWS(int, Data)
};
