// Achievements: progress to a stage's target, the claim and its exact pay-out, the last
// stage, and the achievement list of an older version carried over.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BigInteger.h"
#include "data/Notify.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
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

// Each kind's first stage: reached at its target, paid once with its coins and Zorbits.
TEST_F(AchievementClaimTest, AReachedStagePaysItsCoinsAndZorbitsOnceAndMovesOn) {
    struct Case {
        Achieve kind;
        const char* target;
        std::int64_t coins;
        int zorbitLevel;
        int zorbits;
    };
    const Case cases[] = {
        {Achieve::KILL_MONSTER, "50", 10000, 1, 2},
        {Achieve::WATCH_AD, "1", 10000, 2, 1},
        {Achieve::UNLOCK_FACTORY, "2", 300000, 1, 2},
        {Achieve::USE_POWER, "20", 60000, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AchievementData::KindName(c.kind));
        AchievementData& a = A();
        EXPECT_FALSE(a.Receive(c.kind));  // nothing reported yet
        const BigInteger target = BigInteger::Parse(c.target);
        a.ReportProgress(c.kind, (target - BigInteger(1)).ToString());
        EXPECT_FALSE(a.CanReceive(c.kind));
        EXPECT_FALSE(a.Receive(c.kind));

        std::vector<Achieve> refreshed;
        Core::Events::ScopedConnection conn =
            Bus().AddListener(Core::Events::EventType::RefreshAchievementItem, [&](Achieve k) { refreshed.push_back(k); });
        a.ReportProgress(c.kind, "1");
        EXPECT_EQ(a.Get(c.kind)->progress, c.target);
        ASSERT_TRUE(a.CanReceive(c.kind));

        PlayerData& p = PlayerData::Instance();
        const std::int64_t coins = p.Coin;
        const std::vector<int> population = p.Population;
        refreshed.clear();
        EXPECT_TRUE(a.Receive(c.kind));
        EXPECT_EQ(p.Coin - coins, c.coins);
        for (std::size_t level = 1; level < population.size(); ++level)
            EXPECT_EQ(p.Population[level] - population[level], static_cast<int>(level) == c.zorbitLevel ? c.zorbits : 0)
                << "level " << level;
        EXPECT_EQ(a.Get(c.kind)->level, 2);
        EXPECT_FALSE(a.CanReceive(c.kind));
        EXPECT_FALSE(a.Receive(c.kind));  // the same stage is not paid twice
        EXPECT_EQ(p.Coin - coins, c.coins);
        EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), c.kind), refreshed.end());

        Restart();
        EXPECT_EQ(A().Get(c.kind)->level, 2);
        EXPECT_EQ(A().Get(c.kind)->progress, c.target);
    }
}

TEST_F(AchievementClaimTest, TheLastStageFinishesTheKindAndProgressStops) {
    AchievementData& a = A();
    // TECH_UPGRADE's twelve targets, reported one stage at a time.
    const char* targets[] = {"50", "100", "200", "300", "500", "1000", "2000", "3000", "5000", "10000", "20000", "30000"};
    BigInteger reported(0);
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(a.Get(Achieve::TECH_UPGRADE)->level, stage);
        const BigInteger target = BigInteger::Parse(targets[stage - 1]);
        a.ReportProgress(Achieve::TECH_UPGRADE, (target - reported).ToString());
        reported = target;
        ASSERT_TRUE(a.Receive(Achieve::TECH_UPGRADE));
    }
    EXPECT_TRUE(a.Get(Achieve::TECH_UPGRADE)->isFinished);
    EXPECT_EQ(a.Get(Achieve::TECH_UPGRADE)->level, 12);
    a.ReportProgress(Achieve::TECH_UPGRADE, "-1");
    EXPECT_EQ(a.Get(Achieve::TECH_UPGRADE)->progress, "30000");
    EXPECT_FALSE(a.Receive(Achieve::TECH_UPGRADE));
}

// An older version's list under "Ach1" names each stage by a first-edition key. A key at or
// above the kind's first key in the current edition carries its stage; a lower one gets the
// stage from the progress. Kinds without an item start afresh; damaged items are skipped.
TEST_F(AchievementClaimTest, AnOlderAchievementListKeepsTheStagesReached) {
    SaveDataManager::SaveString("Ach1", R"([
        {"keyId": 3, "progress": "9"},
        {"keyId": 13, "progress": "25"},
        {"keyId": 60, "progress": "37015"},
        {"keyId": 147, "progress": "1100", "isFinished": true},
        {"keyId": 183, "progress": 100, "isFinished": true},
        {"keyId": 186, "progress": "4"},
        {"keyId": 209, "progress": "18"},
        {"keyId": 200, "progress": "100", "isFinished": true},
        {"keyId": 286, "progress": 3900, "isFinished": true},
        {"keyId": 999, "progress": "1"},
        "x"])");
    struct Case {
        Achieve kind;
        int level;
        const char* progress;
        bool finished = false;
    };
    const Case cases[] = {
        {Achieve::UNLOCK_ZORBIT, 4, "9"},            // key 3: stage 4, carried (the kind starts at key 0)
        {Achieve::ENDLESS_LEVEL_PASS, 4, "25"},      // key 13 < 16: 5, 10 and 20 reached
        {Achieve::NORMAL_LEVEL_PASS, 37, "37015"},   // key 60 >= 28: stage 37, carried
        {Achieve::ZORBIT_COMBINE, 13, "1100"},       // key 147 >= 140: stage 12 finished, the ladder goes on
        {Achieve::WATCH_AD, 13, "100"},              // key 183 < 188: the twelve targets to 100 reached
        {Achieve::UNLOCK_FACTORY, 4, "4"},           // key 186 < 217: 2, 3 and 4 reached
        {Achieve::UNLOCK_SLOT, 10, "18"},            // key 209 < 234: 2 to 18 reached
        {Achieve::UPGRADE_FACTORY, 12, "100", true}, // key 200 < 222: the last stage, paid
        {Achieve::USE_POWER, 26, "3900", true},      // key 286 < 294: the last stage, paid
        {Achieve::KILL_MONSTER, 1, ""},              // no item
    };
    auto check = [&] {
        AchievementData& a = A();
        for (const Case& c : cases) {
            SCOPED_TRACE(AchievementData::KindName(c.kind));
            ASSERT_TRUE(a.Get(c.kind));
            EXPECT_EQ(a.Get(c.kind)->level, c.level);
            EXPECT_EQ(a.Get(c.kind)->progress, c.progress);
            EXPECT_EQ(a.Get(c.kind)->isFinished, c.finished);
            if (c.finished) {
                EXPECT_FALSE(a.CanReceive(c.kind));
            }
        }
        // Stage 4 of UNLOCK_ZORBIT wants kind 8: the carried 9 may be claimed.
        EXPECT_TRUE(a.CanReceive(Achieve::UNLOCK_ZORBIT));
        EXPECT_FALSE(a.CanReceive(Achieve::ENDLESS_LEVEL_PASS));  // 25 of 30
    };
    check();
    EXPECT_NE(SaveDataManager::LoadString("NewAchievementData", ""), "");
    // Converted once: the stored records are read from now on.
    Restart();
    check();
}

}  // namespace

namespace {

// Every layer reports progress the one way, on the bus, and spells "one more" the same; a
// watched advert counts one too, and a count already stored goes on from where it stood.
TEST_F(AchievementClaimTest, ReportsOnTheBusCountOneEachAndContinueTheStoredCount) {
    AchievementData& a = A();
    QuestFeatureManager::Instance().Listen();
    a.ReportProgress(Achieve::KILL_MONSTER, "5");
    Notify::Achievement(Achieve::KILL_MONSTER, Notify::kCountOne);
    Notify::Achievement(Achieve::KILL_MONSTER, Notify::kCountOne);
    Notify::Achievement(Achieve::KILL_MONSTER, "3");
    EXPECT_EQ(a.Get(Achieve::KILL_MONSTER)->progress, "10");
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::AdRewarded>();
    EXPECT_EQ(a.Get(Achieve::WATCH_AD)->progress, "1");
    QuestFeatureManager::Instance().Destroy();
}

}  // namespace
