#include "tables/Table_archivement.h"

#include "tables/AchievementStages.h"

const Table_archivement::RowMap& Table_archivement::Rows() {
    // Zorbit unlocks, merges and adverts had twelve stages before their ladders were extended.
    static constexpr int kStages[16] = {12, 12, 100, 12, 12, 12, 12, 12, 5, 12, 12, 12, 12, 12, 12, 26};
    static const RowMap rows = AchievementStages::Build("Table_archivement", kStages);
    return rows;
}
