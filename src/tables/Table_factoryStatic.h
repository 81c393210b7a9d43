// The six mining factories: name, worker slots and their prices, unlock price.
#pragma once

#include <string>
#include <vector>

#include "tables/TableRows.h"

struct Table_factoryStatic {
    struct Data {
        int id = 0;                           // factory number 1 to 6, equal to the key
        std::string name;
        int slotCount = 0;                    // worker slots the factory can have
        std::vector<std::string> slotPrices;  // coins, decimal: entry i opens slot i + 2
        std::string unlockPrice;              // coins, decimal, that unlocking needs and costs
    };
    ZB_TABLE_ROWS(int, Data)
};
