// Milestone claims: reached or not, the free reward paid once, the red dots.
#include <gtest/gtest.h>

#include "quests/MilestoneRewards.h"
#include "quests/QuestsFixture.h"

namespace {

using Claim = MilestoneRewards::ClaimResult;

class MilestoneRewardsTest : public QuestsFixture {};

TEST_F(MilestoneRewardsTest, FreeRewardIsPaidOnceAfterTheMilestoneIsReached) {
    PlayerData& p = PlayerData::Instance();
    p.MaxChapter = 1;
    p.NowMaxLevel = 0;
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::NotReached);

    p.NowMaxLevel = 1;
    const std::int64_t coins = p.Coin;
    const int pop1 = p.Population[1];
    int received = 0;
    Core::Events::ScopedConnection c = Bus().AddListener(Core::Events::EventType::ReceiveLCB, [&] { ++received; });
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::Claimed);
    EXPECT_EQ(p.Coin, coins + 500);
    EXPECT_EQ(p.Population[1], pop1 + 5);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(SaveDataManager::LoadInt("Lichenbei_GetLipi1_1_1", 0), 1);
    EXPECT_EQ(MilestoneRewards::ClaimFree(1), Claim::AlreadyClaimed);
    EXPECT_EQ(p.Coin, coins + 500);
}

TEST_F(MilestoneRewardsTest, MilestonesWithoutAnAdvertRewardAndUnknownIdsPayNothing) {
    PlayerData::Instance().MaxChapter = 3;
    EXPECT_EQ(MilestoneRewards::ClaimAdvert(1), Claim::NoAdvertReward);
    EXPECT_EQ(MilestoneRewards::ClaimFree(999), Claim::UnknownMilestone);
}

TEST_F(MilestoneRewardsTest, ListedRowsAndRewardKinds) {
    PlayerData::Instance().MaxChapter = 1;
    EXPECT_FALSE(MilestoneRewards::ListedRows().empty());
    const BigInteger stones = PlayerData::Instance().TechCoin;
    EXPECT_TRUE(MilestoneRewards::GrantKind(3, "123456789012345678901234567890"));
    EXPECT_EQ(PlayerData::Instance().TechCoin, stones + BigInteger::Parse("123456789012345678901234567890"));
    EXPECT_FALSE(MilestoneRewards::GrantKind(4, "10"));
    EXPECT_FALSE(MilestoneRewards::GrantKind(1, "ten"));
}

}  // namespace
