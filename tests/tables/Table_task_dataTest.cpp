// Dispatch quests and their draw pools.
#include "tables/Table_task_data.h"
#include "tables/Table_task_random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

TEST(Table_task_data, MatchesItsTranscription) {
    const auto& rows = Table_task_data::Rows();
    ASSERT_EQ(rows.Count(), 12u);
    int durations = 0;
    long long amounts = 0;
    int rates = 0;
    std::size_t textBytes = 0;
    int expectedId = 1;
    for (const auto& [id, row] : rows) {
        // Ids must run from 1 without gaps, because QuestNumberForStored clamps to the range 1 to
        // 12 and relies on each number in it having a row.
        EXPECT_EQ(id, expectedId++);
        EXPECT_EQ(row.group, id);
        EXPECT_EQ(row.duration, 10800 * row.quality) << id;  // 3, 6 or 9 hours
        EXPECT_EQ(row.baseRewardType, "tupo");
        durations += row.duration;
        // Reward amounts are stored as text, so they are parsed before they are added up.
        amounts += std::stoll(row.baseRewardAmount) + std::stoll(row.extraRewardAmount);
        rates += row.baseDoubleRate + row.missDoubleRate + row.matchDoubleRate;
        textBytes += row.questName.size() + row.questDesc.size();
    }
    // 259200 is 24 * 10800, so the qualities of the twelve quests add up to 24.
    EXPECT_EQ(durations, 259200);
    EXPECT_EQ(amounts, 224);
    EXPECT_EQ(rates, 876);
    EXPECT_EQ(textBytes, 423u);
    EXPECT_EQ(rows.At(1).questName, "矿场寻宝");
    EXPECT_EQ(rows.At(12).extraRewardType, "pop1");
    EXPECT_EQ(rows.At(12).extraRewardAmount, "4");
    EXPECT_EQ(rows.At(3).matchDoubleRate, 34);
}

TEST(Table_task_data, StoredQuestNumbersAlwaysLoadARow) {
    // Stored numbers are clamped instead of rejected: 13 and 99 become 12, while 0 and -5 become
    // 1. A save with an out-of-range number therefore still loads a quest.
    const std::map<int, int> cases = {{1, 1}, {7, 7}, {11, 11}, {12, 12}, {13, 12}, {99, 12}, {0, 1}, {-5, 1}};
    for (const auto& [stored, quest] : cases) {
        EXPECT_EQ(Table_task_data::QuestNumberForStored(stored), quest) << stored;
        EXPECT_TRUE(Table_task_data::Rows().Contains(Table_task_data::QuestNumberForStored(stored)));
    }
}

TEST(Table_task_random, PoolsAndWeights) {
    const auto& rows = Table_task_random::Rows();
    ASSERT_EQ(rows.Count(), 18u);
    std::map<int, int> poolWeight;
    int groups = 0;
    std::set<int> advertQuests;
    for (const auto& [id, row] : rows) {
        // operator[] starts a pool it has not met yet at 0, so each pool type found in the table
        // gets its own total.
        poolWeight[row.poolType] += row.weight;
        groups += row.taskGroup;
        if (row.poolType == 2) advertQuests.insert(row.taskGroup);
        // A draw yields a taskGroup that is then used as a quest id, so it must exist in the quest
        // table.
        EXPECT_TRUE(Table_task_data::Rows().Contains(row.taskGroup)) << id;
    }
    EXPECT_EQ(groups, 129);
    // Comparing whole maps also proves that there are no pool types other than 1 and 2. Within a
    // pool, a weight of 12 would mean a chance of 12 in 120.
    EXPECT_EQ(poolWeight, (std::map<int, int>{{1, 120}, {2, 120}}));
    EXPECT_EQ(advertQuests, (std::set<int>{5, 6, 8, 9, 11, 12}));
    // Pool 2 offers no quality 1 quest, so its quests take at least 6 hours.
    for (int quest : advertQuests) EXPECT_NE(Table_task_data::Rows().At(quest).quality, 1);
}
