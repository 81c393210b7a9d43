// Base hit points of the mining boss by the player's highest chapter reached (5 to 100).
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_MiningFighting_BossHp {
    struct Data {
        int id = 0;
        std::string chapter;   // decimal: the highest chapter the row applies to, id + 4
        std::string baseHp;    // decimal, fits 64 bits
        std::string hpGrowth;  // decimal: added per square of the boss's column third, baseHp / 6
    };
    ZB_TABLE_ROWS(int, Data)
};
