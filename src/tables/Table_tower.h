// The sixteen weapon tiers; a row's name is the text key of its display name in Table_language.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_tower {
    struct Data {
        int id = 0;
        std::string name;  // text key "tower_1" .. "tower_16"
    };
    ZB_TABLE_ROWS(int, Data)
};
