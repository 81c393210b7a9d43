// The milestone table: its record and the rows it ships.
#include "tables/Table_LichenBeiData.h"

#include <gtest/gtest.h>

// Checks the milestone rows and the packed threshold chapter * 100 + level that ChapterOf and
// LevelOf take apart. The keys run from 1 without gaps, and the thresholds rise strictly from row
// to row. Reward types and counts are parallel lists, and the advert rewards are optional but
// present or absent as a pair.
TEST(Table_LichenBeiData, FirstMilestoneRewardsChapterOneLevelOne) {
    const auto& row = Table_LichenBeiData::Rows().At(1);
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.chapterLevel, 101);
    EXPECT_EQ(row.rewardTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(row.rewardCounts, (std::vector<std::string>{"500", "5"}));
    EXPECT_FALSE(row.adRewardTypes.has_value());
    EXPECT_FALSE(row.adRewardCounts.has_value());
}

TEST(Table_LichenBeiData, KeysRunFromOneAndThresholdsGrow) {
    int expectedKey = 1, lastThreshold = 0;
    for (const auto& [key, row] : Table_LichenBeiData::Rows()) {
        EXPECT_EQ(key, expectedKey++);
        EXPECT_EQ(row.id, key);
        EXPECT_GT(row.chapterLevel, lastThreshold);
        EXPECT_LT(Table_LichenBeiData::LevelOf(row.chapterLevel), 100);
        EXPECT_EQ(row.rewardTypes.size(), row.rewardCounts.size());
        EXPECT_EQ(row.adRewardTypes.has_value(), row.adRewardCounts.has_value());
        lastThreshold = row.chapterLevel;
    }
    // After the loop expectedKey is one past the last row, so this proves that the table ends
    // there.
    EXPECT_FALSE(Table_LichenBeiData::Rows().Contains(expectedKey));
}

TEST(Table_LichenBeiData, ThresholdSplitsIntoChapterAndLevel) {
    EXPECT_EQ(Table_LichenBeiData::ChapterOf(101), 1);
    EXPECT_EQ(Table_LichenBeiData::LevelOf(101), 1);
    EXPECT_EQ(Table_LichenBeiData::ChapterOf(205), 2);
    EXPECT_EQ(Table_LichenBeiData::LevelOf(205), 5);
    // Only the last two digits are the level, so the chapter may have three: 20015 gives 200 and
    // 15.
    EXPECT_EQ(Table_LichenBeiData::ChapterOf(20015), 200);
    EXPECT_EQ(Table_LichenBeiData::LevelOf(20015), 15);
}
