// Rewards by place range in the global ranked endless leaderboard.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_global_rank_reward {
    struct Data {
        int id = 0;
        int rankMin = 0;     // first place of the range
        int rankMax = 0;     // last place of the range
        std::string item1;   // reward type texts and decimal amount texts, in payout order
        std::string count1;
        std::string item2;
        std::string count2;
        std::string item3;
        std::string count3;
        std::string item4;
        std::string count4;
    };
    ZB_TABLE_ROWS(int, Data)

    // The first row whose range holds the place, or null (places outside 1 to 100).
    static const Data* FindByPlace(int place);
};
