// Milestone claims: reached or not, the free reward paid once, the red dots.
#include <gtest/gtest.h>

#include "quests/MilestoneRewards.h"
#include "quests/QuestsFixture.h"

namespace {

using Claim = MilestoneRewards::ClaimResult;

class MilestoneRewardsTest : public QuestsFixture {};

// Milestone 1 is claimed three times, with level 0, with level 1 and once more after the payment,
// so each result follows from the state the step before left.
TEST_F(MilestoneRewardsTest, FreeRewardIsPaidOnceAfterTheMilestoneIsReached) {
    PlayerData& p = PlayerData::Instance();
    p.MaxChapter = 1;
    p.NowMaxLevel = 0;
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::NotReached);

    p.NowMaxLevel = 1;
    // Balances are read before the claim because the checks below compare gains, not totals.
    const std::int64_t coins = p.Coin;
    const int pop1 = p.Population[1];
    int received = 0;
    // The listener writes to received by reference, so the counter is declared first and outlives
    // the connection.
    Core::Events::ScopedConnection c = Bus().AddListener(Core::Events::EventType::ReceiveLCB, [&] { ++received; });
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::Claimed);
    EXPECT_EQ(p.Coin, coins + 500);
    EXPECT_EQ(p.Population[1], pop1 + 5);
    EXPECT_EQ(received, 1);
    // The default of 0 makes a missing key fail here, so the claim must have stored its mark.
    EXPECT_EQ(SaveDataManager::LoadInt("Lichenbei_GetLipi1_1_1", 0), 1);
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::AlreadyClaimed);
    EXPECT_EQ(p.Coin, coins + 500);
}

TEST_F(MilestoneRewardsTest, MilestonesWithoutAnAdvertRewardAndUnknownIdsPayNothing) {
    PlayerData::Instance().MaxChapter = 3;
    EXPECT_EQ(MilestoneRewards::ClaimAdvert(1), Claim::NoAdvertReward);
    EXPECT_EQ(MilestoneRewards::ClaimFree(999), Claim::UnknownMilestone);
}

TEST_F(MilestoneRewardsTest, TheListStopsAtTheFirstMilestoneBeyondTheHighestChapter) {
    struct Case {
        int maxChapter;
        std::vector<int> ids;
    };
    // Going from chapter 1 to 5 adds no row, and chapter 0 gives an empty list.
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{5, {1}}}) {
        SCOPED_TRACE(c.maxChapter);
        PlayerData::Instance().MaxChapter = c.maxChapter;
        std::vector<int> ids;
        for (const auto& row : MilestoneRewards::ListedRows()) ids.push_back(row.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(MilestoneRewardsTest, EachRewardKindPaysItsBalanceAndOthersPayNothing) {
    PlayerData& p = PlayerData::Instance();
    // Later checks expect exactly 500 coins, which holds only from a zero balance.
    ASSERT_EQ(p.Coin, 0);
    const int pop1 = p.Population[1];  // a new player has one
    EXPECT_TRUE(MilestoneRewards::GrantKind(1, "500"));
    EXPECT_TRUE(MilestoneRewards::GrantKind(2, "5"));
    // Thirty digits overflow a 64-bit integer, so this amount has to stay text until it becomes a
    // BigInteger.
    EXPECT_TRUE(MilestoneRewards::GrantKind(3, "123456789012345678901234567890"));
    EXPECT_EQ(p.Coin, 500);
    EXPECT_EQ(p.Population[1], pop1 + 5);
    EXPECT_EQ(p.TechCoin, BigInteger::Parse("123456789012345678901234567890"));
    EXPECT_FALSE(MilestoneRewards::GrantKind(4, "10"));
    // The kind is valid here, so the refusal comes from the amount not being a number.
    EXPECT_FALSE(MilestoneRewards::GrantKind(1, "ten"));
    EXPECT_EQ(p.Coin, 500);
}

}  // namespace
