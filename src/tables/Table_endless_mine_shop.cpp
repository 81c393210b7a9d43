/*
 * Builds the mining shop's goods once, on the first call, and hands every caller the same map.
 * Counters 1 and 2 hold six steps each, the first of them free, while the rows of counter 3 are
 * paid for with an advert. Amounts and prices stay decimal text, since a price such as
 * 10000000000000 does not fit a 32-bit int.
 */
#include "tables/Table_endless_mine_shop.h"

#include <initializer_list>

const Table_endless_mine_shop::RowMap& Table_endless_mine_shop::Rows() {
    static const RowMap rows = [] {
        RowMap r("endless_mine_shop");
        // id, shopType, purchaseIndex, goods, amount, priceType, price
        const std::initializer_list<Data> goods = {
            {1, 1, 1, "pop1", "5", "gold", "0"},
            {2, 1, 2, "pop1", "5", "gold", "100000"},
            {3, 1, 3, "pop1", "10", "gold", "10000000"},
            {4, 1, 4, "pop1", "15", "gold", "1000000000"},
            {5, 1, 5, "pop1", "20", "gold", "100000000000"},
            {6, 1, 6, "pop1", "25", "gold", "10000000000000"},
            {7, 2, 1, "FS", "20", "gold", "0"},
            {8, 2, 2, "FS", "20", "gold", "80000"},
            {9, 2, 3, "FS", "40", "gold", "800000"},
            {10, 2, 4, "FS", "60", "gold", "8000000"},
            {11, 2, 5, "FS", "80", "gold", "80000000"},
            {12, 2, 6, "FS", "100", "gold", "800000000"},
            {13, 3, 10, "pop5", "1", "ad", "1"},
            {14, 3, 20, "pop5", "3", "ad", "1"},
            {15, 3, 30, "pop6", "1", "ad", "1"},
            {16, 3, 30, "pop6", "3", "ad", "1"},
            {17, 3, 25, "pop7", "1", "ad", "1"},
            {18, 3, 20, "pop8", "1", "ad", "1"},
            {19, 3, 5, "pop9", "1", "ad", "1"},
        };
        // The id is the key because goods repeat: pop6 fills both row 15 and row 16.
        for (const auto& g : goods) r.Add(g.id, g);
        return r;
    }();
    return rows;
}
