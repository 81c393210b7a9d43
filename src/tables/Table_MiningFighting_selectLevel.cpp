/*
 * Builds the four weight rows on first use, each keyed by its own level.
 */
#include "tables/Table_MiningFighting_selectLevel.h"

const Table_MiningFighting_selectLevel::RowMap& Table_MiningFighting_selectLevel::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_MiningFighting_selectLevel");
        // Each row's weights add up to 100, as 30 + 60 + 10 for level 2.
        for (const Data& d : {Data{1, 50, 50, 0}, Data{2, 30, 60, 10}, Data{3, 10, 60, 30}, Data{4, 0, 50, 50}})
            r.Add(d.level, d);
        return r;
    }();
    return rows;
}
