// Artifact levels 1 to 10 of chapter battles: the bonuses a Zorbit gets per artifact stack.
// Key: level - 1.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_artifact {
    struct Data {
        int id = 0;          // level - 1
        std::string name;
        int level = 0;
        int atk = 0;         // attack bonus, percent
        int critDamage = 0;  // critical-damage bonus, percent
    };
    ZB_TABLE_ROWS(int, Data)
};
