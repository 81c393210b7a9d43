// What one worker Zorbit adds to a factory's output, by the Zorbit's level.
#pragma once

#include "tables/TableRows.h"

struct Table_factoryZorbit {
    struct Data {
        int id = 0;            // Zorbit level 1 to 20, equal to the key
        int workerOutput = 0;  // coins per second: 2 to the power of the level
    };
    ZB_TABLE_ROWS(int, Data)
};
