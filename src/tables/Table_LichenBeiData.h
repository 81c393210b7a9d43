// Milestone table: the milestones of the milestone track, keyed 1, 2, ... without gaps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tables/TableRows.h"

struct Table_LichenBeiData {
    struct Data {
        int id = 0;                        // milestone number, also the key
        int chapterLevel = 0;              // chapter × 100 + level that reaches it; grows with id
        std::vector<int> rewardTypes;      // free reward kinds: 1 coins, 2 level-1 Zorbits, 3 tech coins
        std::vector<std::string> rewardCounts;  // decimal amounts, parallel to rewardTypes
        // The advert reward; both absent when the milestone has none (readers test adRewardCounts).
        std::optional<std::vector<int>> adRewardTypes;
        std::optional<std::vector<std::string>> adRewardCounts;
    };
    ZB_TABLE_ROWS(int, Data)

    // The two halves of chapterLevel, as every reader splits it.
    static constexpr int ChapterOf(int chapterLevel) { return chapterLevel / 100; }
    static constexpr int LevelOf(int chapterLevel) { return chapterLevel % 100; }
};
