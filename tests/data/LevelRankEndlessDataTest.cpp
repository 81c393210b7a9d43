// The ranked endless trial's level, best level and reward.
#include <gtest/gtest.h>

#include "ProgressFixture.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;

namespace {

using LevelRankEndlessDataTest = ProgressFixture;

// Covers the ranked trial in two parts: the course of a run, where Init, Save, SaveBestLevel and
// Clear change the level and its stored copy, and the arithmetic that values a level. The
// arithmetic is tested through LevelValueOf, which takes its inputs as arguments and so needs no
// run.
TEST_F(LevelRankEndlessDataTest, AFreshSaveRunsNoTrialAndHasNoBest) {
    EXPECT_EQ(LevelRankEndlessData::Instance().level, -1);
    EXPECT_EQ(LevelRankEndlessData::Instance().bestLevel, 0);
}

TEST_F(LevelRankEndlessDataTest, ATrialCountsItsLevelsAndKeepsWhereItEnded) {
    LevelRankEndlessData& ranked = LevelRankEndlessData::Instance();
    int refreshes = 0;
    std::vector<ScopedConnection> connections;
    // Comparing inside the listener shows that the level is already updated when the event is
    // raised, so a listener may read it from the instance.
    connections.emplace_back(Bus().AddListener(EventType::UI_OnLevelUpdate, [&](int level, bool) { EXPECT_EQ(level, ranked.level); }));
    connections.emplace_back(Bus().AddListener(EventType::RefreshAchievementItem, [&](Achieve) { ++refreshes; }));
    ranked.Init(1);
    // Save also moves on by one level: from Init(1), two calls lead to 3.
    ranked.Save();
    ranked.Save();
    EXPECT_EQ(ranked.level, 3);
    EXPECT_EQ(SaveDataManager::LoadInt("LevelRankEndlessData", 0), 3);
    EXPECT_EQ(refreshes, 0) << "no achievement counts ranked levels";
    // Has to come before Clear, which sets the level to -1 and would leave nothing to keep.
    ranked.SaveBestLevel();
    ranked.Clear();
    EXPECT_EQ(ranked.level, -1);
    EXPECT_FALSE(SaveDataManager::HasKey("LevelRankEndlessData"));
    Restart();
    EXPECT_EQ(LevelRankEndlessData::Instance().bestLevel, 3);
    EXPECT_EQ(LevelRankEndlessData::Instance().level, -1);
}

TEST_F(LevelRankEndlessDataTest, TheLevelValueRunsInSinglePrecision) {
    struct Case {
        std::int64_t output;
        float kjTh;
        int worth, kjThLevel, level;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1, 0.0f, 0, 0, 1, "11160"},   // 3600 × 3100 / 1000: the factor of level 1 is 3100
        {0, 0.0f, 0, 0, 1, "0"},
        {1, 0.0f, 0, 0, 10, "14400"},  // factor 4000
        {1, 15.0f, 10, 3, 1, "12555"},  // (3600 + 15 × 30) × 3100 / 1000
        // (3 + 133 × 0.1) × 1000 in single precision is just below 16300: factor 16299.
        {1, 0.0f, 0, 0, 133, "58676"},
        // One hour of a large output goes through single precision: 3600 × 4294967297 is held
        // as the nearest float.
        {4294967297, 0.0f, 0, 0, 10, "61847529062400"},
    };
    // The last division drops the fraction: 3600 × 16299 / 1000 is 58676.4 and gives 58676, while
    // a factor of 16300 would give 58680. In the last case 15461882269200 is held as
    // 15461882265600, and four times that is the expected text.
    for (const Case& c : cases)
        EXPECT_EQ(LevelRankEndlessData::LevelValueOf(c.output, c.kjTh, c.worth, c.kjThLevel, c.level).ToString(), c.expected)
            << c.output << " at level " << c.level;
}

TEST_F(LevelRankEndlessDataTest, WithoutTheMiningProductionTheValueIsZeroAndLogged) {
    // Level 5 alone would give a factor of 3500, so the 0 comes from the absent production.
    LevelRankEndlessData::Instance().Init(5);
    EXPECT_EQ(LevelRankEndlessData::Instance().CalcLevelValue(std::nullopt), 0);
    EXPECT_TRUE(logs.Contains("CalcLevelValue"));
}

}  // namespace
