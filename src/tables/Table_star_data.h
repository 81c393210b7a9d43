// Breakthrough stars of the Zorbit types: one row per type and star 1 to 10, giving the
// attempt that reaches the star and the attack bonus held at it.
#pragma once

#include "tables/TableRows.h"

struct Table_star_data {
    struct Data {
        int id = 0;            // (zorbitType - 1) * 10 + starLevel, equal to the key
        int zorbitType = 0;    // 1 to 20
        int starLevel = 0;     // 1 to 10
        int attackBonus = 0;   // percent of attack added while the type stands at this star
        int needLevel = 0;     // unit level the attempt that reaches this star requires
        int successRate = 0;   // percent chance of that attempt before any failure
        int failRateGain = 0;  // points added to the chance after each failed attempt
        int stoneCost = 0;     // breakthrough stones spent by each attempt
    };
    ZB_TABLE_ROWS(int, Data)
};
