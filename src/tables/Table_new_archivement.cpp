/*
 * Hands the lengths of the sixteen ladders to the shared stage builder and keeps the rows it
 * returns.
 */
#include "tables/Table_new_archivement.h"

#include "tables/AchievementStages.h"

const Table_new_archivement::RowMap& Table_new_archivement::Rows() {
    static constexpr int kStages[16] = {16, 12, 100, 12, 24, 12, 12, 29, 5, 12, 12, 12, 12, 12, 12, 26};
    static const RowMap rows = AchievementStages::Build("Table_new_archivement", kStages);
    return rows;
}
