/*
 * Builds the fixed data of the factories once. Each slot price is five times that of the factory
 * before, and from factory 2 on the unlock price equals the last slot price of the factory before,
 * 100000 for factory 2.
 */
#include "tables/Table_factoryStatic.h"

#include <initializer_list>

const Table_factoryStatic::RowMap& Table_factoryStatic::Rows() {
    static const RowMap rows = [] {
        RowMap r("factoryStatic");
        // Four slots need only three prices, as slot 1 has none.
        const std::initializer_list<Data> factories = {
            {1, "佐比矿场", 4, {"10000", "40000", "100000"}, "1"},
            {2, "南方矿业", 4, {"50000", "200000", "500000"}, "100000"},
            {3, "比特矿场", 4, {"250000", "1000000", "2500000"}, "500000"},
            {4, "哔噗矿业", 4, {"1250000", "5000000", "12500000"}, "2500000"},
            {5, "企鹅矿业", 4, {"6250000", "25000000", "62500000"}, "12500000"},
            {6, "水果矿业", 4, {"31250000", "125000000", "312500000"}, "62500000"},
        };
        for (const auto& f : factories) r.Add(f.id, f);
        return r;
    }();
    return rows;
}
