// The chapter run: start, level completion to the chapter's end, counters, resume, clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "tables/Table_chapterData.h"
#include "tables/Table_normalChapter1.h"
#include "tables/Table_normalChapter2.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;

namespace {

// Plays chapters through the LevelData singleton, from StartChapter over repeated CompleteLevel
// calls to the chapter's end or Clear, and checks the outcome in its fields, in the save store and
// in the events raised on the bus. CompleteLevel returns true while the chapter goes on and false
// on its last level. The singletons take their values from the store when they are built, so a
// test plants stored values before the first Instance call or resets the instance afterwards.
// SetProgress does this for the player's highest chapter and the level reached in it, which decide
// which completed levels are reported.
class LevelDataTest : public ProgressFixture {
protected:
    static void SetProgress(int maxChapter, int nowMaxLevel) {
        SaveDataManager::SaveInt("MaxChapter", maxChapter);
        SaveDataManager::SaveInt("NowMaxLevel", nowMaxLevel);
        // An instance that already exists would keep the numbers it read earlier; dropping it
        // makes the next access read the two keys just written.
        PlayerData::ResetInstanceForTests();
    }
};

TEST_F(LevelDataTest, FreshSaveHasNoChapterUnderWay) {
    const LevelData& data = LevelData::Instance();
    EXPECT_EQ(data.chapter, -1);
    EXPECT_EQ(data.level, -1);
    // Without a run the count is 0; it is not derived as level less one, which would be -2.
    EXPECT_EQ(data.passedLevels, 0);
    EXPECT_EQ(data.chapterCoin, 0);
    EXPECT_EQ(data.chapterTechCoin, 0);
    EXPECT_FALSE(data.chapterOver);
}

TEST_F(LevelDataTest, PassedLevelsOfAResumedRunIsTheStoredLevelLessOne) {
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {5, 4}, {15, 14}};
    for (auto [stored, passed] : cases) {
        SaveDataManager::SaveInt("level", stored);
        // Only "level" is stored here, so the new instance has to derive passedLevels while
        // loading: a stored 5 gives 4.
        LevelData::ResetInstanceForTests();
        EXPECT_EQ(LevelData::Instance().passedLevels, passed) << "level " << stored;
    }
}

TEST_F(LevelDataTest, AChapterCompletedToItsEndPaysItsRewardAndRaisesTheGameOver) {
    // Chapter 2 is the highest chapter and none of its levels has been reached, so each one
    // completed below is new and gets reported.
    SetProgress(2, 0);
    std::vector<std::string> events;
    int touchCount = -1;
    bool won = false;
    int passed = 0;
    BigInteger shownCoin, shownTech;
    std::vector<ScopedConnection> connections;
    connections.emplace_back(Bus().AddListener(EventType::UI_UpDataTouchCnt, [&](int left) { touchCount = left; }));
    connections.emplace_back(Bus().AddListener(EventType::UI_ShowGameOverPanel,
                                               [&](bool w, int p, const BigInteger& coin, const BigInteger& tech) {
                                                   events.push_back("gameOver");
                                                   won = w;
                                                   passed = p;
                                                   shownCoin = coin;
                                                   shownTech = tech;
                                               }));
    connections.emplace_back(Bus().AddListener(EventType::Battle_OnExitBossLevel, [&] { events.push_back("exitBoss"); }));
    std::vector<int> progressReports;
    connections.emplace_back(
        Bus().AddListener(EventType::TrackAnalytics, [&](const std::string& key, const nlohmann::json& properties) {
            if (key == "levelProgress") progressReports.push_back(properties.at("#level").get<int>());
        }));

    LevelData& data = LevelData::Instance();
    data.StartChapter(2);
    EXPECT_EQ(data.chapter, 2);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(SaveDataManager::LoadInt("chapter", 0), 2);
    EXPECT_EQ(SaveDataManager::LoadInt("level", 0), 1);
    // The key must be absent, not merely "0": a run loaded from the store counts as finished as
    // soon as this key exists, whatever it holds.
    EXPECT_FALSE(SaveDataManager::HasKey("chapterIsOver"));
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), -1);
    // The first level's record sets how many towers are granted, and the same number must reach
    // TowerData, the store and the touch counter event.
    const int granted = LevelData::GetLevelRecord(2, 1).baseTowerCount;
    EXPECT_EQ(TowerData::Instance().GetGranted(), granted);
    EXPECT_EQ(SaveDataManager::LoadInt("HavebaseTowerCount", -1), granted);
    EXPECT_EQ(touchCount, granted);

    data.AddChapterCoin(100);
    data.AddChapterTechCoin(7);
    const int levelCount = Table_chapterData::Rows().Get(2).levelCount;
    // The numbers 15, 16 and 2015 further down rest on this chapter having 15 levels, so the test
    // stops here if the table changes.
    ASSERT_EQ(levelCount, 15);
    for (int level = 1; level < levelCount; ++level) {
        // Moves the value away from -1 first; otherwise the check at the end of the loop would
        // pass even if CompleteLevel left it alone.
        BattleFormular::SetSkillSelectable(0);
        ASSERT_TRUE(data.CompleteLevel()) << "level " << level;
        EXPECT_EQ(data.level, level + 1);
        EXPECT_EQ(data.passedLevels, level);
        EXPECT_EQ(SaveDataManager::LoadInt("level", 0), level + 1);
        EXPECT_EQ(BattleFormular::GetSkillSelectable(), -1) << "a new level offers skills";
    }
    EXPECT_TRUE(events.empty());

    // Taken while level 15 is still the current one, because its coin and kjCoin are the final
    // reward compared below.
    const ChapterLevelRecord last = data.GetCurrentLevelRecord();
    EXPECT_FALSE(data.CompleteLevel());
    EXPECT_TRUE(data.chapterOver);
    EXPECT_EQ(Stored("chapterIsOver"), "1");
    // The count stands at 14 before this last completion and at 16 after it, and the panel
    // receives the same 16.
    EXPECT_EQ(data.passedLevels, 16);
    // The order matters: the game over panel is raised before the boss level is left. Neither
    // event appeared during the first 14 levels.
    EXPECT_EQ(events, (std::vector<std::string>{"gameOver", "exitBoss"}));
    EXPECT_TRUE(won);
    EXPECT_EQ(passed, 16);
    // Only the last level's reward is added to the 100 and 7 put in at the start; the 14
    // completions before it added nothing to either counter.
    EXPECT_EQ(shownCoin, 100 + BigInteger::Parse(last.coin));
    EXPECT_EQ(shownTech, 7 + BigInteger::Parse(last.kjCoin));
    // The final reward is shown but the stored counts keep their values from before it.
    EXPECT_EQ(Stored("chapter_coin"), "100");
    EXPECT_EQ(Stored("chapter_kj_coin"), "7");
    // Every level beyond the player's progress in the highest chapter was reported.
    ASSERT_EQ(progressReports.size(), 15u);
    // A report names the level as chapter × 1000 + level, so level 1 of chapter 2 is 2001.
    EXPECT_EQ(progressReports.front(), 2001);
    EXPECT_EQ(progressReports.back(), 2015);
}

TEST_F(LevelDataTest, LevelsAlreadyReachedAreNotReportedAgain) {
    SetProgress(3, 4);
    int reports = 0;
    Core::Events::ScopedConnection tracked = Bus().AddListener(
        EventType::TrackAnalytics, [&](const std::string& key, const nlohmann::json&) { reports += key == "levelProgress"; });
    LevelData& data = LevelData::Instance();
    data.StartChapter(2);
    data.CompleteLevel();  // chapter 2 is below the highest chapter
    EXPECT_EQ(reports, 0);
    // Starting a chapter over one still under way needs no Clear in between: the level goes back
    // to 1, which is why the four completions below cover levels 1 to 4.
    data.StartChapter(3);
    for (int i = 0; i < 4; ++i) data.CompleteLevel();  // levels 1..4 were reached before
    EXPECT_EQ(reports, 0);
    data.CompleteLevel();  // level 5
    EXPECT_EQ(reports, 1);
}

TEST_F(LevelDataTest, AnInterruptedRunResumesFromTheStore) {
    LevelData& data = LevelData::Instance();
    data.StartChapter(1);
    data.CompleteLevel();
    data.CompleteLevel();
    // Larger than 32 bits can hold, so the count has to pass through the store in full width.
    data.AddChapterCoin(BigInteger::Parse("123456789012"));
    data.AddChapterTechCoin(42);
    // The test makes no save call of its own: starting, completing a level and adding to a counter
    // each put their result into the store.
    Restart();
    const LevelData& resumed = LevelData::Instance();
    EXPECT_EQ(resumed.chapter, 1);
    EXPECT_EQ(resumed.level, 3);
    EXPECT_EQ(resumed.passedLevels, 2);
    EXPECT_EQ(resumed.chapterCoin, 123456789012);
    EXPECT_EQ(resumed.chapterTechCoin, 42);
    EXPECT_FALSE(resumed.chapterOver);
}

TEST_F(LevelDataTest, AFinishedChapterResumesFinishedWhateverTheFlagHolds) {
    SaveDataManager::SaveString("chapterIsOver", "0");
    EXPECT_TRUE(LevelData::Instance().chapterOver);
}

TEST_F(LevelDataTest, ClearEndsTheRun) {
    LevelData& data = LevelData::Instance();
    data.StartChapter(1);
    // Chapter 1 has ten levels, unlike the 15 of chapter 2, so the tenth call ends it.
    for (int i = 0; i < 10; ++i) data.CompleteLevel();
    ASSERT_TRUE(data.chapterOver);
    data.Clear();
    EXPECT_EQ(data.chapter, -1);
    EXPECT_EQ(data.level, -1);
    EXPECT_FALSE(data.chapterOver);
    EXPECT_EQ(data.chapterCoin, 0);
    EXPECT_EQ(data.chapterTechCoin, 0);
    for (const char* key : {"chapter", "level", "chapterIsOver"}) EXPECT_FALSE(SaveDataManager::HasKey(key)) << key;
    // The two counters are written as "0", whereas the run's own three keys are deleted.
    EXPECT_EQ(Stored("chapter_coin"), "0");
    EXPECT_EQ(Stored("chapter_kj_coin"), "0");
}

TEST_F(LevelDataTest, ChaptersUpToOneHundredReadTheFirstTableAndLaterOnesTheSecond) {
    // A row key is chapter × 1000 + level, the same form as in the reports: chapter 100, level 1
    // is 100001.
    EXPECT_EQ(LevelData::GetLevelRecord(100, 1), Table_normalChapter1::Rows().Get(100001));
    EXPECT_EQ(LevelData::GetLevelRecord(100, 15), Table_normalChapter1::Rows().Get(100015));
    EXPECT_EQ(LevelData::GetLevelRecord(101, 1), Table_normalChapter2::Rows().Get(101001));
    EXPECT_FALSE(Table_normalChapter1::Rows().Contains(101001));
    // Level 11 lies past the end of chapter 1. Asking for it throws instead of giving the nearest
    // row, so callers must stay within the chapter's level count.
    EXPECT_THROW(LevelData::GetLevelRecord(1, 11), TableKeyNotFound);
}

TEST_F(LevelDataTest, ProgressTestComparesAgainstTheLastLevelReached) {
    struct Case {
        int maxChapter, nowMaxLevel;
        std::int64_t key;
        float expected;
    };
    const std::vector<Case> cases = {
        {2, 0, 2003, 0.0f},  // nothing of chapter 2 yet: the last level of chapter 1 (1010) counts
        {2, 0, 1010, 1.0f},
        {2, 3, 2003, 1.0f},
        {2, 3, 2004, 0.0f},
        {1, 0, 1001, 0.0f},
        {1, 0, 1000, 1.0f},
    };
    for (const Case& c : cases) {
        SetProgress(c.maxChapter, c.nowMaxLevel);
        // The result is 1 when the key is not beyond the last level reached and 0 otherwise. At
        // 2-3 that level is 2003, so 2003 gives 1 and 2004 gives 0. At 1-0 there is no earlier
        // chapter, and 1000 still counts as reached while 1001 does not.
        EXPECT_EQ(LevelData::GetLevelPassProgress(c.key), c.expected)
            << c.maxChapter << "-" << c.nowMaxLevel << " key " << c.key;
    }
}

TEST_F(LevelDataTest, AStoredCounterThatIsNotANumberStartsAtZero) {
    SaveDataManager::SaveString("chapter_coin", "12ab");
    SaveDataManager::SaveString("chapter_kj_coin", "99");
    const LevelData& data = LevelData::Instance();
    // The leading digits are not salvaged: "12ab" gives 0, not 12. The other counter still loads
    // its 99, so one bad text does not spoil both.
    EXPECT_EQ(data.chapterCoin, 0);
    EXPECT_EQ(data.chapterTechCoin, 99);
    EXPECT_TRUE(logs.Contains("chapter_coin"));
}

TEST_F(LevelDataTest, CountersStopAtTheEndsOfTheirRange) {
    LevelData& data = LevelData::Instance();
    data.StartChapter(1);
    // The tech counter ends at the 32-bit maximum, 2147483647, so 3000000000 is cut to it instead
    // of wrapping to a negative number.
    data.AddChapterTechCoin(BigInteger::Parse("3000000000"));
    EXPECT_EQ(data.chapterTechCoin, 2147483647);
    data.AddChapterCoin(BigInteger::Parse("9223372036854775807"));
    // The coin counter already stands at the 64-bit maximum; a plain addition of 5 would overflow,
    // so the sum has to be limited before it is stored.
    data.AddChapterCoin(5);
    EXPECT_EQ(data.chapterCoin, 9223372036854775807);
}

}  // namespace
