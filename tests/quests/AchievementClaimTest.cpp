// Achievements: progress to a stage's target, the claim and its pay-out, the last stage.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BigInteger.h"
#include "quests/AchievementData.h"
#include "quests/QuestsFixture.h"
#include "tables/Table_new_archivement.h"

namespace {

class AchievementClaimTest : public QuestsFixture {
protected:
    AchievementData& A() {
        AchievementData& a = AchievementData::Instance();
        a.Init();
        return a;
    }
};

TEST_F(AchievementClaimTest, ProgressReachesTheTargetThenTheClaimPaysAndMovesOn) {
    AchievementData& a = A();
    const auto row = a.GetTableRow(Achieve::KILL_MONSTER, 1);
    ASSERT_TRUE(row);
    EXPECT_FALSE(a.Receive(Achieve::KILL_MONSTER));  // nothing reported yet

    std::vector<Achieve> refreshed;
    Core::Events::ScopedConnection c =
        Bus().AddListener(Core::Events::EventType::RefreshAchievementItem, [&](Achieve k) { refreshed.push_back(k); });
    a.ReportProgress(Achieve::KILL_MONSTER, row->target);
    ASSERT_TRUE(a.CanReceive(Achieve::KILL_MONSTER));

    PlayerData& p = PlayerData::Instance();
    const std::int64_t coins = p.Coin;
    const int zorbits = row->num >= 1 ? p.Population[row->zorbit] : 0;
    refreshed.clear();
    EXPECT_TRUE(a.Receive(Achieve::KILL_MONSTER));
    EXPECT_EQ(p.Coin, coins + std::stoll(row->coin));
    if (row->num >= 1) {
        EXPECT_EQ(p.Population[row->zorbit], zorbits + row->num);
    }
    EXPECT_EQ(a.Get(Achieve::KILL_MONSTER)->level, 2);
    // The coins paid also count towards COIN_EARN, which refreshes its own row.
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), Achieve::KILL_MONSTER), refreshed.end());
    // The same stage cannot be paid twice.
    if (!a.CanReceive(Achieve::KILL_MONSTER)) {
        EXPECT_FALSE(a.Receive(Achieve::KILL_MONSTER));
    }

    Restart();
    EXPECT_EQ(A().Get(Achieve::KILL_MONSTER)->level, 2);
}

TEST_F(AchievementClaimTest, TheLastStageFinishesTheKindAndProgressStops) {
    AchievementData& a = A();
    // Walk TECH_UPGRADE through every stage.
    int stages = 0;
    while (!a.Get(Achieve::TECH_UPGRADE)->isFinished && stages < 100) {
        const auto row = a.GetTableRow(Achieve::TECH_UPGRADE, a.Get(Achieve::TECH_UPGRADE)->level);
        ASSERT_TRUE(row);
        BigInteger have;
        if (!BigInteger::TryParse(a.Get(Achieve::TECH_UPGRADE)->progress, have)) have = 0;
        BigInteger target;
        ASSERT_TRUE(BigInteger::TryParse(row->target, target));
        if (have < target) a.ReportProgress(Achieve::TECH_UPGRADE, (target - have).ToString());
        ASSERT_TRUE(a.Receive(Achieve::TECH_UPGRADE)) << "stage " << row->level;
        ++stages;
    }
    EXPECT_EQ(stages, 12);
    EXPECT_TRUE(a.Get(Achieve::TECH_UPGRADE)->isFinished);
    const std::string progress = a.Get(Achieve::TECH_UPGRADE)->progress;
    a.ReportProgress(Achieve::TECH_UPGRADE, "-1");
    EXPECT_EQ(a.Get(Achieve::TECH_UPGRADE)->progress, progress);
    EXPECT_FALSE(a.Receive(Achieve::TECH_UPGRADE));
}

}  // namespace
