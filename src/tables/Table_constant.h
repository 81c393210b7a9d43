// Named design constants, keyed by the constant's name. No constant is defined yet and
// nothing reads one; the table exists so that every design table has its class.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_constant {
    struct Data {
        std::string key;    // the constant's name
        std::string value;  // its value as text, parsed by the reader
    };
    ZB_TABLE_ROWS(std::string, Data)
};
