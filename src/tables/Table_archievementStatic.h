// The display text of each achievement kind.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_archievementStatic {
    struct Data {
        int id = 0;        // Achieve value
        std::string desc;  // holds no placeholder, so formatting it with a target leaves it unchanged
    };
    ZB_TABLE_ROWS(int, Data)
};
