// The main-line chapters: title, level count, stamina, recommended DPS, boss and card picture.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_chapterData {
    struct Data {
        int id = 0;             // chapter number, equal to the key
        std::string monsterId;  // the boss's monster id, a key of Table_bossData
        std::string chapter;    // title
        int levelCount = 0;     // levels of the chapter; the last one is the boss level
        int actCnt = 0;         // stamina of one attempt, as shown on the card
        std::string dps;        // recommended DPS, decimal big integer
        std::string image;      // card picture "image/chapter/" + image
    };
    ZB_TABLE_ROWS(int, Data)
};
