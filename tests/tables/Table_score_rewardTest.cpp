// Score stage rewards and the row a group match number maps to.
#include "tables/Table_score_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Table_score_reward, RowsFollowTheirRule) {
    const auto& rows = Table_score_reward::Rows();
    ASSERT_EQ(rows.Count(), 47u);
    int avatars = 0;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(row.index, id);
        EXPECT_EQ(row.rewardType1, "coin");
        EXPECT_EQ(row.rewardNum1, "100000");
        EXPECT_EQ(row.needScore1, "300000");
        EXPECT_EQ(row.rewardType2, "MopUpCrad");
        EXPECT_EQ(row.rewardNum2, "5");
        EXPECT_EQ(row.needScore2, "600000");
        EXPECT_EQ(row.rewardType3, "tx");
        EXPECT_EQ(row.needScore3, "1000000");
        avatars += std::stoi(row.rewardNum3);
    }
    EXPECT_EQ(avatars, 5828);
    EXPECT_EQ(rows.At(1).rewardNum3, "147");
    EXPECT_EQ(rows.At(2).rewardNum3, "101");
    EXPECT_EQ(rows.At(47).rewardNum3, "146");
}

TEST(Table_score_reward, MatchNumberKeys) {
    const std::vector<std::pair<long long, int>> cases = {
        {47, 47}, {48, 1}, {49, 1}, {50, 2}, {96, 1}, {1, 1}, {95, 47}, {97, 1}, {4800000049LL, 1},
        // Numbers of 0 and below (a fresh server, or the period before the first one) stay in the cycle.
        {0, 1}, {-1, 47}, {-47, 1}, {-48, 1}, {-49, 47}};
    for (const auto& [match, key] : cases) {
        EXPECT_EQ(Table_score_reward::KeyForMatch(match), key) << match;
        EXPECT_TRUE(Table_score_reward::Rows().Contains(Table_score_reward::KeyForMatch(match))) << match;
    }
}
