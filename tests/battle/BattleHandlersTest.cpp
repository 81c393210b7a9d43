// The battle manager's remaining handlers: pause and the chapter's halt, the swipe settle's
// waiting action, the ranked spawn levels, the endless stuck board, sorting, level-ups by a
// skill, chosen skills and the keyboard.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ActorManager.h"
#include "battle/ChapterComponent.h"
#include "battle/CombineManager.h"
#include "battle/MiningComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "data/BattleFormular.h"
#include "data/BoardArrays.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/runtime/Random.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_skill.h"
#include "ui/UIManager.h"

namespace {

using Core::Events::EventType;

// The tests drive the battle through events on the bus and through swipes, step frames, and then
// compare the live objects with what was saved. StartGame has to come before events that reach the
// battle, and boards meant for loading have to be saved before it.
class HandlersTest : public BattleFixture {
protected:
    // The formation is saved before StartGame so that the chapter loads it as its board. The last
    // frame lets the started chapter take effect before a test looks at it.
    void StartChapter(const BoardGrid& formation) {
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
        StartGame();
        UIManager::Instance().CloseUI("StartPanel", false);  // as the chapter card does
        Bus().Dispatch(EventType::OnGameStart, 1, false);
        StepFrame();
    }
    // Comparing this sum before and after a settle gives the level of the unit that was added,
    // wherever it landed.
    static int LevelSum(const BoardGrid& grid) {
        int sum = 0;
        for (const auto& row : grid)
            for (int v : row) sum += v;
        return sum;
    }
};

TEST_F(HandlersTest, APauseWhileTheChapterIsHaltedIsIgnored) {
    BoardGrid strong{};
    // A level 15 unit is strong enough for the chapter to reach its halt within the 2.5 seconds
    // stepped below.
    strong[0][0] = 15;
    StartChapter(strong);
    StepSeconds(2.5);
    ASSERT_TRUE(Battle().nextGameStop);
    // With the halt up, the pause event must change neither flag: the actors are not paused and
    // the battle still counts as running.
    Bus().Dispatch(EventType::Battle_GameLoopStop, true);
    EXPECT_FALSE(ActorManager::Instance().paused);
    EXPECT_TRUE(Battle().isRunning);

    Bus().Dispatch(EventType::Battle_ToggleNextGameStop, false);
    EXPECT_FALSE(Battle().nextGameStop);
    EXPECT_EQ(SaveDataManager::LoadInt("nextGameStop", 0), 1);  // the toggle stores nothing
    // The same event works once the flag is down, so it was the halt that blocked it and not the
    // chapter itself.
    Bus().Dispatch(EventType::Battle_GameLoopStop, true);
    EXPECT_TRUE(ActorManager::Instance().paused);
    EXPECT_FALSE(Battle().isRunning);
}

TEST_F(HandlersTest, TheHaltBeforeTheNextLevelIsStoredInAnyMode) {
    // No mode is started after this, so the halt has to be raised and stored without a chapter
    // being there.
    StartGame();
    Bus().Dispatch(EventType::UI_GameNextLevelStop);
    EXPECT_TRUE(Battle().nextGameStop);
    EXPECT_EQ(SaveDataManager::LoadInt("nextGameStop", 0), 1);
}

TEST_F(HandlersTest, OnlyTheFirstWaitingActionIsKeptAndTheRunRefreshesTheTechniques) {
    StartGame();
    int ran = 0;
    // The amounts 1 and 10 make the total tell which actions ran: 1 for the first alone, 10 for
    // the second alone, 11 for both.
    Battle().SetReadyCallback([&] { ran += 1; });
    Battle().SetReadyCallback([&] { ran += 10; });
    Battle().RunReadyCallback();
    EXPECT_EQ(ran, 1);
    // Clearing the record makes the count below cover the second run alone. That run finds no
    // action waiting, as the first one used it up, yet it still sends the technique update.
    events.clear();
    Battle().RunReadyCallback();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Count("Battle_OnTechAffectTowerUpdate"), 1);
}

TEST_F(HandlersTest, ATimeOutDuringASwipeOffersTheRevivalOnceTheSwipeHasSettled) {
    BoardGrid formation{};
    formation[0][0] = 1;
    StartChapter(formation);
    // Passing false leaves the swipe under way, so the time can run out before Settle is called.
    Swipe(engine::KeyCode::D, false);
    ASSERT_TRUE(Battle().isSwiping);
    // The countdown is cut to almost nothing so that it ends during the frames stepped next, while
    // the board is still moving.
    Battle().chapterComponent->countdown = 0.02f;
    StepFrame(3);
    EXPECT_EQ(Count("UI_Revive"), 0);
    Settle();
    EXPECT_EQ(Count("UI_Revive"), 1);
}

TEST_F(HandlersTest, RankedNewZorbitsAreLevelTwoUpToDrawTwentyAndLevelOneFromTwentyOne) {
    StartGame();
    Bus().Dispatch(EventType::RankEndlessStart);
    StepFrame();
    // Choosing no skill and then lifting the stop gets the ranked run going, so that the swipes
    // below are accepted.
    Bus().Dispatch(EventType::Battle_SkillAquired, std::vector<int>{}, false);
    Bus().Dispatch(EventType::Battle_GameLoopStop, false);
    // The two draws lie just on either side of the limit: 0.205 still adds a level 2 unit and
    // 0.215 adds a level 1 unit.
    for (const auto& [draw, added] : {std::pair{0.205, 2}, std::pair{0.215, 1}}) {
        engine::KeyCode key = engine::KeyCode::D;
        for (engine::KeyCode k : {engine::KeyCode::A, engine::KeyCode::D, engine::KeyCode::W, engine::KeyCode::S}) {
            // Each direction is tried on a separate logic-only manager built from the current
            // grid, so the real board stays as it is until a key is found that moves something.
            // The start board is not fixed, so no single key could be relied on.
            auto probe = CombineManager::LogicOnly(Battle().combineManager->levelGrid);
            // The slide calls return whether anything moved. A and D slide the rows to their start
            // and end, W and S the columns.
            if (k == engine::KeyCode::A ? probe->SlideRowsToStart()
                : k == engine::KeyCode::D ? probe->SlideRowsToEnd()
                : k == engine::KeyCode::W ? probe->SlideColumnsToStart()
                                          : probe->SlideColumnsToEnd()) {
                key = k;
                break;
            }
        }
        Swipe(key, false);
        // The grid already holds the slide and its merges at this point, so what Settle adds to
        // the sum is the new unit alone.
        const int swiped = LevelSum(Battle().combineManager->levelGrid);
        // The fixed draw is set after the swipe and before the settle, because the new unit is
        // drawn in the settle. It is dropped right afterwards so that it does not steer the next
        // round.
        engine::Random::SetSource([d = draw] { return d; });
        Settle();
        engine::Random::SetSource(nullptr);
        EXPECT_EQ(LevelSum(Battle().combineManager->levelGrid), swiped + added) << "draw " << draw;
        EXPECT_EQ(StoredBoard(TowerRankEndlessData::kKeys.board), Battle().combineManager->levelGrid);
    }
}

TEST_F(HandlersTest, AStuckEndlessBoardWithZorbitsLeftOffersTheUndoTwoSecondsLater) {
    PlayerData::Instance().SetPopulation(0, 1);
    PlayerData::Instance().AddPopulation(3, 17, false);
    StartGame();
    Bus().Dispatch(EventType::StartEndless, false);
    StepFrame();
    BoardGrid distinct{};
    // Number n goes to row n / 4 and column n % 4, so n = 5 puts a 6 at [1][1], and [0][0] stays
    // empty. With no two values equal, nothing can merge.
    for (int n = 1; n < 16; ++n) distinct[n / 4][n % 4] = n + 1;  // 2 .. 16 and one hole
    TowerEndlessData::Instance().SetBoard(distinct);
    Bus().Dispatch(EventType::Battle_OnReorder);  // sorted: the hole comes first
    ASSERT_EQ(Battle().combineManager->levelGrid[0][0], 0);

    // The swipe moves the hole of row 0 to its end, where the new 17 lands. It equals none of 2 to
    // 16, so the board is full and stuck.
    Swipe(engine::KeyCode::A);
    EXPECT_EQ(Battle().combineManager->levelGrid[0][3], 17);
    EXPECT_FALSE(Battle().combineManager->CanMove());
    StepSeconds(1.5);
    EXPECT_EQ(Count("UI_OnRegret"), 0);
    // Together 2.1 seconds have now passed, just over the delay; at 1.5 seconds the undo had not
    // been offered.
    StepSeconds(0.6);
    EXPECT_EQ(Count("UI_OnRegret"), 1);
    EXPECT_TRUE(TowerEndlessData::Instance().nowOverUse);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::TowerEndlessData_nowOverUse, 0), 1);

    Bus().Dispatch(EventType::Battle_OnRegret);
    Swipe(engine::KeyCode::A);
    // The default of 1 makes a key that was never written fail here, just as the default of 0 does
    // above.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::TowerEndlessData_nowOverUse, 1), 0);
}

TEST_F(HandlersTest, AnUnchangedStuckEndlessBoardEndsTheRunOnTheNextSwipe) {
    PlayerData::Instance().AddPopulation(3, 17, false);
    StartGame();
    Bus().Dispatch(EventType::StartEndless, false);
    StepFrame();
    BoardGrid distinct{};
    // All 16 cells are filled with different values, 1 to 16, so no swipe can move or merge
    // anything and the run ends at once, without a settle that changes the board.
    for (int n = 0; n < 16; ++n) distinct[n / 4][n % 4] = n + 1;
    TowerEndlessData::Instance().SetBoard(distinct);
    Bus().Dispatch(EventType::Battle_OnReorder);
    Swipe(engine::KeyCode::A);
    EXPECT_EQ(Count("UI_ShowEndlessOverPanel"), 1);
}

TEST_F(HandlersTest, ASkillLevelUpMovesTheBoardsGridAndTheStore) {
    BoardGrid formation{};
    formation[1][2] = 4;
    StartChapter(formation);
    auto tower = Battle().combineManager->TowerAt(1, 2);
    ASSERT_TRUE(tower);
    tower->GetActorComponent<TowerAttrComponent>()->LevelUp();
    // The tower levels up first and the battle is told afterwards, so that the new level 5 is what
    // goes into the grid cell and the saved board.
    Battle().OnTowerCombined(*tower);
    EXPECT_EQ(Battle().combineManager->levelGrid[1][2], 5);
    EXPECT_EQ(StoredBoard(SaveKeys::towerArray).value()[1][2], 5);
}

TEST_F(HandlersTest, ChosenSkillsClearTheOfferAndUnknownIdsAreSkipped) {
    BoardGrid formation{};
    formation[0][0] = 1;
    StartChapter(formation);
    BattleFormular::SetSkillSelectable(1);
    BattleFormular::SaveCards(std::vector<int>{1, 2, 3});
    // One id comes from the skill table and the other is meant to be unknown. The unknown one
    // costs one error log and must not keep the offer from being cleared.
    Bus().Dispatch(EventType::Battle_SkillAquired, std::vector<int>{Table_skill::Rows().begin()->first, 99999}, false);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
    EXPECT_FALSE(BattleFormular::LoadCards());
    EXPECT_EQ(logs().Count(engine::LogLevel::Error, "a chosen skill is skipped"), 1);
}

TEST_F(HandlersTest, TheKeysSwipeTheBoard) {
    BoardGrid formation{};
    formation[3][3] = 1;
    StartChapter(formation);
    // This goes through the input frames instead of the Swipe helper. The unit has an empty column
    // above it, so it travels from [3][3] to [0][3] and stays level 1.
    input->KeyPress(engine::KeyCode::W);
    while (input->pendingFrames() > 0) StepFrame();
    EXPECT_EQ(Battle().combineManager->levelGrid[0][3], 1);
}

TEST_F(HandlersTest, AMergedTowerCarriesTheSumOfItsPartnersArtifacts) {
    BoardGrid formation{};
    formation[0][0] = 1;
    formation[0][1] = 1;
    StartChapter(formation);
    // With 2 and 3 the sum of 5 differs from either partner's count, so a merged tower that merely
    // inherits one of them is noticed.
    Battle().combineManager->TowerAt(0, 0)->GetActorComponent<TowerBuffComponent>()->artifactStacks = 2;
    Battle().combineManager->TowerAt(0, 1)->GetActorComponent<TowerBuffComponent>()->artifactStacks = 3;
    Swipe(engine::KeyCode::D, false);
    // Gathered before the merged tower exists, the merged cell keeps what it held.
    EXPECT_EQ(Battle().combineManager->GetArtifactArray()[0][3], 0);
    // The settle creates the merged tower; from then on the tower, the gathered array and the
    // stored array must agree on 5.
    Settle();
    auto merged = Battle().combineManager->TowerAt(0, 3);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetActorComponent<TowerBuffComponent>()->artifactStacks, 5);
    EXPECT_EQ(Battle().combineManager->GetArtifactArray()[0][3], 5);
    const auto stored = BoardArrays::LoadBoardKey(TowerData::kKeys.artifact);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[0][3], 5);
}

TEST_F(HandlersTest, AMiningSwipeSpendsTheMinesZorbitsAndChosenSkillsClearTheBossesOffer) {
    BoardGrid board{};
    board[2][2] = 1;
    TowerMiningData::Instance().SetBoard(board);
    TowerMiningData::Instance().AddBaseTowers(2);
    // The boss and its position are saved before StartGame, which is what lets the battle come up
    // with a mining component.
    MiningBossDataCom::Instance().GetOrCreateBoss(0, 4, "boss_1");
    MiningComponent::SaveBossPos(0, 4);
    StartGame();
    ASSERT_TRUE(Battle().miningComponent);
    Bus().Dispatch(EventType::Battle_SkillAquired, std::vector<int>{Table_mining_skill::Rows().begin()->first}, false);
    Bus().Dispatch(EventType::Battle_GameLoopStop, false);
    EXPECT_FALSE(MiningBossDataCom::Instance().FindBossAt(0, 4)->hpAndisSelectedSkillData.isSelectedSkill);

    Swipe(engine::KeyCode::W);
    // One of the two units in reserve is spent on the swipe. It joins the unit that moved from
    // [2][2] to [0][2], which makes two towers on the board.
    EXPECT_EQ(TowerMiningData::Instance().GetBaseTowersLeft(), 1);
    EXPECT_EQ(Battle().combineManager->levelGrid[0][2], 1);
    EXPECT_EQ(StoredBoard(TowerMiningData::kKeys.board), Battle().combineManager->levelGrid);
    EXPECT_EQ(Battle().towerList.size(), 2u);
}

TEST_F(HandlersTest, SortingIsNotOfferedInRankedEndless) {
    StartGame();
    Bus().Dispatch(EventType::RankEndlessStart);
    StepFrame();
    auto board = Battle().combineManager;
    Bus().Dispatch(EventType::Battle_OnReorder);
    // An unchanged manager pointer shows that the sort event did not put another board in place.
    EXPECT_EQ(Battle().combineManager, board);
}

}  // namespace
