/*
 * Fills the worker outputs by shifting a bit: level 1 gives 2, level 20 gives 1048576.
 */
#include "tables/Table_factoryZorbit.h"

const Table_factoryZorbit::RowMap& Table_factoryZorbit::Rows() {
    static const RowMap rows = [] {
        RowMap r("factoryZorbit");
        for (int level = 1; level <= 20; ++level) r.Add(level, {level, 1 << level});
        return r;
    }();
    return rows;
}
