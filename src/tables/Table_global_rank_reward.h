// Rewards by place range in the global ranked endless leaderboard.
#pragma once

#include "tables/RankRewardData.h"
#include "tables/TableRows.h"

struct Table_global_rank_reward {
    using Data = RankRewardData;
    ZB_TABLE_ROWS(int, Data)

    // The first row whose range holds the place, or null (places outside 1 to 100).
    static const Data* FindByPlace(int place);
};
