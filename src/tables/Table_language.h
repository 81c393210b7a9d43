// Display texts by text key: the weapon tier names and the technique names and formats.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_language {
    struct Data {
        std::string key;
        std::string text;
        std::string text2;  // empty in every row
        std::string text3;  // empty in every row
    };
    ZB_TABLE_ROWS(std::string, Data)
};
