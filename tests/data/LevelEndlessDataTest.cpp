// The endless trial's level and best level.
#include <gtest/gtest.h>

#include "ProgressFixture.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;

namespace {

using LevelEndlessDataTest = ProgressFixture;

// Runs the endless trial through LevelEndlessData: SetLevel or RestoreLevel places it at a level,
// NextLevel moves it on, SaveBest keeps the current level as the best, and Clear ends the trial. A
// level of -1 means that no trial is under way, while the best level starts at 1 and is kept apart
// from the running one.
TEST_F(LevelEndlessDataTest, AFreshSaveRunsNoTrial) {
    EXPECT_EQ(LevelEndlessData::Instance().level, -1);
    EXPECT_EQ(LevelEndlessData::Instance().GetBestLevel(), 1);
}

TEST_F(LevelEndlessDataTest, TheNextLevelIsStoredReportedAndRaised) {
    LevelEndlessData& endless = LevelEndlessData::Instance();
    endless.SetLevel(4);
    std::vector<std::pair<int, bool>> raised;
    ScopedConnection c = Bus().AddListener(EventType::UI_OnLevelUpdate, [&](int level, bool up) { raised.emplace_back(level, up); });
    endless.NextLevel();
    EXPECT_EQ(endless.level, 5);
    EXPECT_EQ(SaveDataManager::LoadInt("LevelEndless", 0), 5);
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{5, true}}));
    const auto* passed = AchievementData::Instance().Get(Achieve::ENDLESS_LEVEL_PASS);
    ASSERT_NE(passed, nullptr);
    // The achievement gets the level that was passed, 4, not the new level 5, and holds it as
    // text.
    EXPECT_EQ(passed->progress, "4");
    Restart();
    EXPECT_EQ(LevelEndlessData::Instance().level, 5);
}

TEST_F(LevelEndlessDataTest, SaveBestOverwritesAHigherBest) {
    LevelEndlessData& endless = LevelEndlessData::Instance();
    endless.SetLevel(12);
    endless.SaveBest();
    endless.RestoreLevel(3);
    // No comparison is made with the stored best, so 12 gives way to 3.
    endless.SaveBest();
    EXPECT_EQ(endless.GetBestLevel(), 3);
}

TEST_F(LevelEndlessDataTest, ClearEndsTheTrialAndKeepsTheBest) {
    LevelEndlessData& endless = LevelEndlessData::Instance();
    endless.SetLevel(7);
    endless.SaveBest();
    endless.Clear();
    EXPECT_EQ(endless.level, -1);
    EXPECT_FALSE(SaveDataManager::HasKey("LevelEndless"));
    EXPECT_EQ(endless.GetBestLevel(), 7);
}

}  // namespace
