// Rewards by final place within the player's group of a ranked endless match period.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_group_rank_reward {
    struct Data {
        int id = 0;
        int rankMin = 0;     // first place of the range
        int rankMax = 0;     // last place of the range (equal to rankMin in this table)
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

    // The reward of a group place: the first row whose rankMin is the place, or null
    // when the place has none (no reward list, no dialog). Places come from the server,
    // so both the leaderboard payout and a tapped ranking row ask through here.
    static const Data* FindByPlace(int place);
};
