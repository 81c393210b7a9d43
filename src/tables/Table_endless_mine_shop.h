// The goods of the mining shop's three counters: two daily price ladders (level-1 Zorbits,
// rune stones) and the weighted draw of the Zorbit level offered for an advert.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_endless_mine_shop {
    struct Data {
        int id = 0;
        int shopType = 0;       // counter: ShopType 1, 2 or 3
        int purchaseIndex = 0;  // counters 1 and 2: the purchase of the day this row serves
        std::string goods;      // "pop1", "FS", or "pop" + the Zorbit level offered
        std::string amount;     // decimal: how many are given; counter 3: weight in the draw
        std::string priceType;  // "gold" or "ad"
        std::string price;      // decimal coin price; "0" is free
    };
    ZB_TABLE_ROWS(int, Data)
};
