// The 20 levels of each mining factory: base output, upgrade price and upgrade time.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_factory {
    struct Data {
        int id = 0;              // equal to the key; a factory's level is stored as this id
        int key = 0;             // factory number 1 to 6
        int level = 0;           // 1 to 20
        int output = 0;          // base coins per second at this level
        std::string upgradeCost; // coins, decimal, of the upgrade to the next level; "-1" at level 20
        int bandValue = 0;
        int upgradeSeconds = 0;  // duration of the upgrade to the next level; -1 at level 20
    };
    ZB_TABLE_ROWS(int, Data)

    static constexpr int kLevelsPerFactory = 20;

    // The row key of a factory's level; the next level's row is the key + 1.
    static constexpr int KeyOf(int factory, int level) { return (factory - 1) * kLevelsPerFactory + (level - 1); }
};
