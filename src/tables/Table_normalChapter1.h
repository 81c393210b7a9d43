// Design table of the main-line levels of chapters 1 to 100 (1495 rows, key chapter × 1000 + level).
#pragma once

#include "tables/ChapterLevelRecord.h"
#include "tables/TableRows.h"

struct Table_normalChapter1 {
    using Data = ChapterLevelRecord;
    ZB_TABLE_ROWS(int, Data)

    // Generates every row from the chapter rules; Rows() keeps the one copy the game reads.
    static RowMap Build();
};
