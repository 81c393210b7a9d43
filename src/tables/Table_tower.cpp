/*
 * Builds the sixteen rows once, pairing ids 1 to 16 with the keys "tower_1" to "tower_16".
 */
#include "tables/Table_tower.h"

const Table_tower::RowMap& Table_tower::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_tower");
        r.Reserve(16);
        for (int id = 1; id <= 16; ++id) r.Add(id, Data{id, "tower_" + std::to_string(id)});
        return r;
    }();
    return rows;
}
