// The gifts of the seven-day sign-in, week ("loop") by week. Keyed loop * 1000 + day.
#pragma once

#include <string>
#include <vector>

#include "tables/TableRows.h"

struct Table_everyday {
    struct Data {
        int id = 0;                        // loop * 1000 + day, equal to the key
        int index = 0;                     // the loop, from 1
        int day = 0;                       // 1 to 7
        std::vector<std::string> type;     // gift type names, one per gift
        std::vector<std::string> count;    // decimal amounts of the normal claim
        std::vector<std::string> adCount;  // decimal amounts of the advert claim
    };
    ZB_TABLE_ROWS(int, Data)

    static constexpr int KeyOf(int loop, int day) { return loop * 1000 + day; }

    struct SignInDay {
        int day = 1;
        int loop = 1;
        bool weekRestarted = false;  // the week's per-day claim counters start afresh
    };
    // The sign-in day after (day, loop): past day 7 a new week begins; a week the table
    // does not have falls back one loop, so the last week repeats for ever.
    static SignInDay NextDay(int day, int loop);
};
