// Design table of the main-line levels of chapters 101 to 200 (1500 rows, key chapter × 1000 + level).
#pragma once

#include <string>

#include "tables/ChapterLevelRecord.h"
#include "tables/TableRows.h"

struct Table_normalChapter2 {
    using Data = ChapterLevelRecord;
    ZB_TABLE_ROWS(int, Data)

    // Generates every row from the chapter rules; Rows() keeps the one copy the game reads.
    static RowMap Build();

    // The hp text of one value of the hit-point chain: the exact value of the double rounded to
    // 15 significant digits (an exact half goes down), then, below 10^14, that figure rounded to a
    // whole number (a half goes up). Digits past the 15th are zeros. Domain: 1 <= value < 2^63.
    static std::string HpText(double value);
};
