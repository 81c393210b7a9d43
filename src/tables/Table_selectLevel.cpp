/*
 * Holds four fixed rows, built on first use; the three weights after the repeated key sum to 100
 * in each.
 */
#include "tables/Table_selectLevel.h"

const Table_selectLevel::RowMap& Table_selectLevel::Rows() {
    static const RowMap rows = [] {
        RowMap r("selectLevel");
        r.Add(1, {1, 50, 50, 0});
        r.Add(2, {2, 30, 60, 10});
        r.Add(3, {3, 10, 60, 30});
        r.Add(4, {4, 0, 50, 50});
        return r;
    }();
    return rows;
}
