/*
 * Lists the draw weights of two quest pools: pool 1 covers groups 1 to 12, pool 2 only 5, 6, 8, 9,
 * 11 and 12. Each pool adds up to 120, so group 9 weighs 5 in 120 in pool 1 but 30 in 120, a
 * quarter, in pool 2.
 */
#include "tables/Table_task_random.h"

#include <initializer_list>

const Table_task_random::RowMap& Table_task_random::Rows() {
    static const RowMap rows = [] {
        RowMap r("task_random");
        // id, poolType, taskGroup, weight
        const std::initializer_list<Data> draws = {
            {1, 1, 1, 10},
            {2, 1, 2, 15},
            {3, 1, 3, 5},
            {4, 1, 4, 10},
            {5, 1, 5, 15},
            {6, 1, 6, 5},
            {7, 1, 7, 10},
            {8, 1, 8, 15},
            {9, 1, 9, 5},
            {10, 1, 10, 10},
            {11, 1, 11, 15},
            {12, 1, 12, 5},
            {13, 2, 5, 15},
            {14, 2, 6, 15},
            {15, 2, 8, 30},
            {16, 2, 9, 30},
            {17, 2, 11, 15},
            {18, 2, 12, 15},
        };
        for (const auto& d : draws) r.Add(d.id, d);
        return r;
    }();
    return rows;
}
