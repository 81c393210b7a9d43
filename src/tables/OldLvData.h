// The row of both unit level tables (units 1-10 and 11-20): one unit at one level.
#pragma once

#include <string>

struct OldLvData {
    int id = 0;               // unit id × 10000 + level
    std::string upgradeCost;  // decimal: price of going from this level to the next
    std::string attackGain;   // decimal: attack gained at this level (levels 2.. add up)
    int unitId = 0;           // 1 to 20
};
