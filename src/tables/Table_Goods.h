// The kinds of goods a player can own: the code texts other tables and rewards name goods by.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_Goods {
    struct Data {
        int id = 0;
        std::string code;   // "Gold", "Population", "Rap", "kjGold", "pop1".."pop20", "AdCard", "MopUpCrad"
        std::string label;  // Chinese label
    };
    ZB_TABLE_ROWS(int, Data)
};
