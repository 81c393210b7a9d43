/*
 * Builds two weight sets once; each adds up to 100, and the second gives its first tier 0.
 */
#include "tables/Table_endless_selectLevel.h"

const Table_endless_selectLevel::RowMap& Table_endless_selectLevel::Rows() {
    static const RowMap rows = [] {
        RowMap r("endless_selectLevel");
        r.Add(1, {1, 50, 40, 10});
        r.Add(2, {2, 0, 60, 40});
        return r;
    }();
    return rows;
}
