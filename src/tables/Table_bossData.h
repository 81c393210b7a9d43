// Display names of the monsters, by monster id ("A01" ... "C26").
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_bossData {
    struct Data {
        std::string code;  // monster id, equal to the key: size letter and two digits
        std::string name;  // display name
    };
    ZB_TABLE_ROWS(std::string, Data)

    // What the boss HP bar shows for a monster id: its name, or the id itself when
    // the table has no row for it.
    static std::string DisplayName(const std::string& code);
};
