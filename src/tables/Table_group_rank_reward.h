// Rewards by final place within the player's group of a ranked endless match period.
#pragma once

#include "tables/RankRewardData.h"
#include "tables/TableRows.h"

struct Table_group_rank_reward {
    using Data = RankRewardData;
    ZB_TABLE_ROWS(int, Data)

    // The reward of a group place: the first row whose rankMin is the place, or null
    // when the place has none (no reward list, no dialog). Places come from the server,
    // so both the leaderboard payout and a tapped ranking row ask through here.
    static const Data* FindByPlace(int place);
};
