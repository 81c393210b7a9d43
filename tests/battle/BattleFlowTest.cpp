// Chapter battles played as a player would: start, swipes, merges, shots, kills, the halt
// between levels, revive and game over, a restart in the middle, and the stored board.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ActorManager.h"
#include "battle/ChapterComponent.h"
#include "battle/CombineManager.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "core/TimerManager.h"
#include "data/BoardGrid.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace {

using Core::Events::EventType;

// Zero marks an empty cell and any positive value is a tower level.
int Occupied(const BoardGrid& grid) {
    int n = 0;
    for (const auto& row : grid)
        for (int v : row) n += v > 0;
    return n;
}

// StartChapter writes the formation before the launch, since the run reads it from the save. The
// board is indexed by row and then column.
class ChapterBattleTest : public BattleFixture {
protected:
    // The chapter starts from the saved formation, as from its card: the start screen goes first.
    void StartChapter(const BoardGrid& formation, int chapter = 1) {
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
        StartGame();
        UIManager::Instance().CloseUI("StartPanel", false);
        Bus().Dispatch(EventType::OnGameStart, chapter, false);
        StepFrame();
    }
    // Gives null when no monster is alive, so tests assert it before use. Fetch it again after a
    // kill or a new level instead of keeping the pointer.
    MonsterAttrComponent* Monster() {
        return Battle().monsterList.empty() ? nullptr
                                            : Battle().monsterList[0]->GetActorComponent<MonsterAttrComponent>();
    }
    static BoardGrid Strong() {
        BoardGrid grid{};
        grid[0][0] = 15;  // one hit kills the first levels' monsters
        return grid;
    }
};

TEST_F(ChapterBattleTest, ChapterOneStartsWithAHundredHitPointMonsterAndTwentySeconds) {
    BoardGrid formation{};
    formation[1][2] = 1;
    StartChapter(formation);
    ASSERT_TRUE(UIManager::Instance().GetOpenUI("MainPanel"));
    ASSERT_TRUE(Battle().chapterComponent);
    ASSERT_TRUE(Monster());
    EXPECT_EQ(Monster()->GetHp(), BigInteger(100));
    // The tolerance covers the frame that StartChapter has already run, which takes a little off
    // the 20 seconds.
    EXPECT_NEAR(Battle().chapterComponent->countdown, 20.0f, 0.05f);
    ASSERT_EQ(Battle().towerList.size(), 1u);
    EXPECT_EQ(Battle().combineManager->TowerAt(1, 2), Battle().towerList[0].Get());
    // The tower from the formation is not charged: all 15 new towers of the level are still
    // available.
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 15);
    EXPECT_EQ(Count("BattleStart"), 1);
}

// The grid and the save change inside the swipe, while the tower actors follow after a delay.
// During that gap the grid is ahead of the board's actors, and isSwiping marks it.
TEST_F(ChapterBattleTest, ASwipeMergesAtOnceInTheGridAndCreatesTheTowers100msLater) {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[0][1] = 1;
    StartChapter(formation);

    Swipe(engine::KeyCode::D, false);
    // A reference to the live grid, so the comparisons after Settle read its current state.
    const BoardGrid& grid = Battle().combineManager->levelGrid;
    EXPECT_EQ(grid[0][3], 2);
    EXPECT_EQ(Occupied(grid), 2);  // the merged Zorbit and the new one
    EXPECT_EQ(StoredBoard(SaveKeys::towerArray), grid);
    EXPECT_TRUE(Battle().isSwiping);
    EXPECT_EQ(Battle().combineManager->TowerAt(0, 3), nullptr);
    // Each successful swipe spends one new tower, here 15 - 1 = 14, however many towers merge.
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 14);

    Settle();
    EXPECT_FALSE(Battle().isSwiping);
    EXPECT_EQ(Count("TowerCompose"), 1);
    ASSERT_EQ(Battle().towerList.size(), 2u);
    auto merged = Battle().combineManager->TowerAt(0, 3);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetActorComponent<TowerAttrComponent>()->GetLevel(), 2);
    // Once settled, a cell has an actor exactly when its grid value is positive; the loop checks
    // all 16 cells in both directions.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(Battle().combineManager->TowerAt(r, c) != nullptr, grid[r][c] > 0) << r << "," << c;
}

TEST_F(ChapterBattleTest, SwipesWhileTheLastOneSettlesAreIgnored) {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[2][3] = 2;
    StartChapter(formation);
    Swipe(engine::KeyCode::D, false);
    // This must be a copy. A reference would compare the grid with itself and hide a second move.
    const BoardGrid afterFirst = Battle().combineManager->levelGrid;
    Swipe(engine::KeyCode::A, false);
    EXPECT_EQ(Battle().combineManager->levelGrid, afterFirst);
    // Only the first swipe was charged, so the ignored one changed neither the board nor the
    // supply.
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 14);
}

TEST_F(ChapterBattleTest, TheTowerKillsTheMonsterAndTheChapterHaltsBeforeTheNextLevel) {
    StartChapter(Strong());
    StepSeconds(2.5);
    EXPECT_TRUE(Battle().monsterList.empty());
    EXPECT_EQ(Count("UI_GameNextLevelStop"), 1);
    EXPECT_EQ(Count("UI_ShowJiNengBtn"), 1);
    EXPECT_TRUE(Battle().nextGameStop);
    // The fallback is the opposite of the expected value, here and in the later check for 0, so a
    // missing key fails instead of passing by accident.
    EXPECT_EQ(SaveDataManager::LoadInt("nextGameStop", 0), 1);
    EXPECT_EQ(LevelData::Instance().level, 2);
    EXPECT_EQ(LevelData::Instance().chapterCoin, 100);

    // Halted: no shots, no countdown.
    const float countdown = Battle().chapterComponent->countdown;
    // Three seconds give bullets already in the air time to end, so an empty list shows that no
    // new ones were fired.
    StepSeconds(3);
    EXPECT_TRUE(Battle().bulletList.empty());
    EXPECT_FLOAT_EQ(Battle().chapterComponent->countdown, countdown);

    const int grantedBefore = TowerData::Instance().GetGranted();
    // Takes effect within the dispatch: the flag, its stored copy, the new monster and the granted
    // towers are all checked without stepping a frame.
    Bus().Dispatch(EventType::Battle_OnNextLevel);
    EXPECT_FALSE(Battle().nextGameStop);
    EXPECT_EQ(SaveDataManager::LoadInt("nextGameStop", 1), 0);
    ASSERT_TRUE(Monster());
    const auto record = LevelData::GetLevelRecord(1, 2);
    // The monster's hit points are the table value multiplied by the row's bossTime, so both
    // columns matter when levels are changed.
    EXPECT_EQ(Monster()->GetHp(), BigInteger::Parse(record.hp) * std::stoi(record.bossTime));
    EXPECT_EQ(TowerData::Instance().GetGranted(), grantedBefore + record.baseTowerCount);
}

TEST_F(ChapterBattleTest, TheFirstTimeOutOffersARevivalAndTheSecondEndsTheChapter) {
    BoardGrid formation{};
    // A single level-1 tower hurts the monster but cannot finish its 100 hit points in 20 seconds,
    // so the countdown runs out first.
    formation[3][3] = 1;
    StartChapter(formation);
    StepSeconds(20.2);
    EXPECT_EQ(Count("UI_Revive"), 1);
    EXPECT_FALSE(Battle().isRunning);
    ASSERT_TRUE(Monster());
    const BigInteger damaged = Monster()->GetHp();
    EXPECT_LT(damaged, BigInteger(100));

    // Reviving refills the countdown and the second event sets the loop going again. The monster
    // keeps the damage it has taken.
    Bus().Dispatch(EventType::Battle_Revive);
    Bus().Dispatch(EventType::Battle_GameLoopStop, false);  // the revive panel closes
    EXPECT_FLOAT_EQ(Battle().chapterComponent->countdown, 20.0f);
    EXPECT_EQ(Monster()->GetHp(), damaged);
    // No swipe has been made, so the revival itself adds ten new towers: 15 + 10 = 25.
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 25);

    StepSeconds(20.2);
    // The log covers the whole run, so a count that stays at 1 means the second time-out offered
    // no further revival.
    EXPECT_EQ(Count("UI_Revive"), 1);
    EXPECT_EQ(Count("UI_ShowGameOverPanel"), 1);
    EXPECT_FALSE(lastGameOverWon);

    Bus().Dispatch(EventType::OnGameOver);  // the game-over panel's button
    StepFrame();
    EXPECT_FALSE(Battle().chapterComponent);
    EXPECT_FALSE(Battle().combineManager);
    EXPECT_TRUE(Battle().towerList.empty() && Battle().monsterList.empty() && Battle().bulletList.empty());
    EXPECT_FALSE(UIManager::Instance().GetOpenUI("MainPanel"));
    // The stored run is deleted along with the battle; had these keys stayed, the next launch
    // could find a chapter to resume.
    EXPECT_FALSE(SaveDataManager::HasKey("towerArray"));
    EXPECT_FALSE(SaveDataManager::HasKey("chapter"));
    EXPECT_FALSE(Battle().isRunning);
}

// The battle's lists and the board hold handles on the actors the actor manager keeps: an
// ended battle's actors are freed (nothing else keeps them alive) and every handle of that
// battle stays null in the next one, though the new actors take the same storage.
TEST_F(ChapterBattleTest, AnEndedBattleFreesItsActorsAndItsHandlesStayNullInTheNext) {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[2][3] = 2;
    StartChapter(formation);
    ASSERT_EQ(Battle().towerList.size(), 2u);
    ASSERT_EQ(Battle().monsterList.size(), 1u);
    // Collects both towers, the monster and the board's own handle for cell (2, 3), so the battle
    // lists and the grid are both covered.
    std::vector<ActorHandle<BaseActor>> old(Battle().towerList.begin(), Battle().towerList.end());
    old.emplace_back(Battle().monsterList[0]);
    old.emplace_back(Battle().combineManager->cellActors.at({2, 3}));
    // All handles must be valid first, otherwise the later checks for null would prove nothing.
    for (const auto& handle : old) ASSERT_TRUE(handle);

    Bus().Dispatch(EventType::OnGameOver);
    // Handles go null during the dispatch; the actors themselves are released by the frame that
    // follows.
    for (const auto& handle : old) EXPECT_FALSE(handle);
    StepFrame();
    EXPECT_EQ(ActorManager::Instance().KeptCount(), 0u);

    UIManager::Instance().CloseUI("StartPanel", false);
    Bus().Dispatch(EventType::OnGameStart, 1, false);
    StepFrame();
    ASSERT_EQ(Battle().towerList.size(), 2u);
    ASSERT_EQ(Battle().monsterList.size(), 1u);
    // Checked again with new actors in place, because a handle that only looked at the storage
    // would now seem valid.
    for (const auto& handle : old) EXPECT_FALSE(handle);
    EXPECT_TRUE(Battle().combineManager->TowerAt(2, 3));
}

TEST_F(ChapterBattleTest, WinningTheLastLevelEndsTheChapterWithItsRewards) {
    StartChapter(Strong());
    const int levels = 10;  // chapter 1
    // Levels 1 to 9 each end in a halt that the test has to lift. The tenth has no next level and
    // ends the chapter, which is why nine halts are expected.
    for (int level = 1; level < levels; ++level) {
        StepSeconds(2.5);
        ASSERT_EQ(LevelData::Instance().level, level + 1) << "level " << level;
        Bus().Dispatch(EventType::Battle_OnNextLevel);
    }
    StepSeconds(2.5);
    EXPECT_TRUE(LevelData::Instance().chapterOver);
    EXPECT_EQ(Count("UI_ShowGameOverPanel"), 1);
    EXPECT_TRUE(lastGameOverWon);
    // The reported level is 11: the counter has already moved past the last level when the result
    // is raised.
    EXPECT_EQ(lastGameOverLevel, levels + 1);
    EXPECT_EQ(Count("UI_GameNextLevelStop"), levels - 1);
    EXPECT_EQ(Count("Battle_OnExitBossLevel"), 1);

    Bus().Dispatch(EventType::OnGameOver);
    EXPECT_EQ(PlayerData::Instance().MaxChapter, 2);
}

TEST_F(ChapterBattleTest, WithNoNewZorbitsLeftASwipeOnlyShowsTheTip) {
    BoardGrid formation{};
    formation[0][0] = 1;
    StartChapter(formation);
    // Uses up the supply directly, so the board still has room and the lone tower could slide.
    // Only the empty supply can block the swipe.
    for (int i = 0; i < 15; ++i) TowerData::Instance().UseBaseTower();
    engine::GameObject* tips = engine::GameObject::FindGlobal("Dialog/UIRoot/TipsUI");
    ASSERT_TRUE(tips);
    // The count before the swipe is also the index of the tip that gets added, so the text is
    // looked up in the new child only.
    const std::size_t before = tips->childCount();
    Swipe(engine::KeyCode::D);
    EXPECT_EQ(Battle().combineManager->levelGrid, formation);
    ASSERT_EQ(tips->childCount(), before + 1);
    bool shown = false;
    for (auto* text : tips->GetChild(before)->GetComponentsInChildren<engine::Text>(true))
        shown = shown || text->text() == "本轮划动次数已经用完";
    EXPECT_TRUE(shown);
}

// The alternating levels 1, 2, 1, 2 and 2, 1, 2, 1 fill all 16 cells and leave no equal neighbours
// in any direction, so nothing can slide or merge. The failed swipe costs no new tower.
TEST_F(ChapterBattleTest, AFailedSwipeOnAStuckBoardAsksForTheSort) {
    BoardGrid stuck{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) stuck[r][c] = (r + c) % 2 + 1;
    StartChapter(stuck);
    Swipe(engine::KeyCode::A);
    EXPECT_EQ(Count("UI_SortShow"), 1);
    EXPECT_FALSE(Battle().isSwiping);
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 15);

    Bus().Dispatch(EventType::Battle_OnReorder);
    // Reordering keeps the number of towers, and the new arrangement is stored at once.
    EXPECT_EQ(Battle().towerList.size(), 16u);
    EXPECT_EQ(StoredBoard(SaveKeys::towerArray), Battle().combineManager->levelGrid);
}

TEST_F(ChapterBattleTest, ADragSwipesLikeTheKey) {
    BoardGrid formation{};
    formation[2][0] = 1;
    StartChapter(formation);
    // The drag covers 300 units sideways and only 10 vertically, so it counts as a swipe to the
    // right and moves the tower from column 0 to column 3.
    input->Drag({200, 300}, {500, 310}, 4);
    while (input->pendingFrames() > 0) StepFrame();
    // No Settle is needed, because the grid changes as soon as the swipe is recognised.
    EXPECT_EQ(Battle().combineManager->levelGrid[2][3], 1);
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 14);
}

TEST_F(ChapterBattleTest, AHaltedChapterResumesHaltedAfterARestart) {
    BoardGrid formation = Strong();
    formation[3][3] = 2;
    StartChapter(formation);
    StepSeconds(2.5);
    ASSERT_TRUE(Battle().nextGameStop);
    const BoardGrid board = Battle().combineManager->levelGrid;
    // RestartGame does not save anything itself, so the run must be flushed here for the next
    // launch to find it.
    SaveDataManager::Flush();

    RestartGame();
    ASSERT_TRUE(Battle().chapterComponent);
    // Level 2 has been reached but not begun, so the resumed chapter waits without a monster until
    // Battle_OnNextLevel arrives.
    EXPECT_TRUE(Battle().monsterList.empty());
    // Counts the new run alone, since the restart empties the log: the halt is announced again
    // after the launch.
    EXPECT_EQ(Count("UI_GameNextLevelStop"), 1);
    EXPECT_TRUE(Battle().nextGameStop);
    EXPECT_EQ(Battle().combineManager->levelGrid, board);
    EXPECT_EQ(Battle().towerList.size(), 2u);
    EXPECT_EQ(LevelData::Instance().level, 2);

    Bus().Dispatch(EventType::Battle_OnNextLevel);
    EXPECT_EQ(Battle().monsterList.size(), 1u);
}

// A restart in the middle of a level brings back the board and the remaining supply, but not the
// fight: hit points and countdown start over.
TEST_F(ChapterBattleTest, ARunningLevelStartsAgainAfterARestart) {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[0][1] = 1;
    StartChapter(formation);
    Swipe(engine::KeyCode::A);
    // Five seconds of shooting and countdown, so the full 100 hit points and 20 seconds found
    // after the restart cannot be values left over from before.
    StepSeconds(5);
    const BoardGrid board = Battle().combineManager->levelGrid;
    SaveDataManager::Flush();

    RestartGame();
    ASSERT_TRUE(Battle().chapterComponent);
    ASSERT_TRUE(Monster());
    EXPECT_EQ(Monster()->GetHp(), BigInteger(100));
    EXPECT_NEAR(Battle().chapterComponent->countdown, 20.0f, 0.05f);
    EXPECT_EQ(Battle().combineManager->levelGrid, board);
    EXPECT_EQ(TowerData::Instance().GetBaseTowersLeft(), 14);
}

}  // namespace
