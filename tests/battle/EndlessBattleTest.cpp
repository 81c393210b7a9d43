// The endless, ranked endless and mining fight modes played through the battle manager: their
// bosses, the settle of a swipe, the undo, the skill offers, the score and the stored fights.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/CombineManager.h"
#include "battle/EndlessComponent.h"
#include "battle/MiningComponent.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/RankEndlessComponent.h"
#include "battle/TowerActor.h"
#include "data/BattleFormular.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/runtime/Random.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIManager.h"

namespace {

using Core::Events::EventType;

// Helpers for fights with a boss. The tests drive the game through bus events, key swipes and
// stepped time, then read the battle manager, the counted events and the saved values.
class ModeBattleTest : public BattleFixture {
protected:
    // Null when no monster is present. A kill replaces the monster, so the tests ask again after
    // time has passed instead of keeping the pointer.
    MonsterAttrComponent* Boss() {
        return Battle().monsterList.empty() ? nullptr : Battle().monsterList[0]->GetActorComponent<MonsterAttrComponent>();
    }
    // A swipe key that moves the lone Zorbit of the board.
    engine::KeyCode MovingKey() const {
        const BoardGrid& grid = BattleManager::Instance().combineManager->levelGrid;
        // The first Zorbit found in row order has only empty cells to its left, so A moves it from
        // any column but 0. From column 0, D moves it as long as its row has a gap, which also
        // holds for the boards of two or three Zorbits used here.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (grid[r][c] > 0) return c > 0 ? engine::KeyCode::A : engine::KeyCode::D;
        return engine::KeyCode::A;
    }
};

TEST_F(ModeBattleTest, EndlessBossesDoubleAndAKillStartsTheNextLevelAtOnce) {
    PlayerData::Instance().SetPopulation(0, 1);
    PlayerData::Instance().AddPopulation(5, 7, false);  // attack 128: one shot kills level 1 only
    StartGame();
    Bus().Dispatch(EventType::StartEndless, false);
    StepFrame();
    ASSERT_TRUE(Battle().endlessComponent);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetHp(), BigInteger(100));
    EXPECT_TRUE(Boss()->param->infinite);
    // Five were added to the stock and the start has already put one on the board.
    EXPECT_EQ(TowerEndlessData::Instance().GetBaseTowersLeft(), 4);
    EXPECT_EQ(Count("OnEndlessStart"), 1);

    // With the boss present the towers wait for a swipe.
    StepSeconds(3);
    EXPECT_TRUE(Battle().bulletList.empty());

    // The slide's end and the settle each fire one shot of 128.
    Swipe(MovingKey());
    EXPECT_EQ(Battle().towerList.size(), 2u);  // the settle's new Zorbit is made at once
    EXPECT_EQ(TowerEndlessData::Instance().GetBaseTowersLeft(), 3);
    // The board is saved with the swipe itself, before the shots have landed.
    EXPECT_EQ(StoredBoard(SaveKeys::Endless_towerArray), Battle().combineManager->levelGrid);
    StepSeconds(1);
    // The first 128 kills the boss of 100 and the second hits its successor of 200, leaving 72.
    // The 28 left over from the kill is not carried on, or the new boss would stand at 44.
    EXPECT_EQ(LevelEndlessData::Instance().level, 2);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetMaxHp(), BigInteger(200));
    EXPECT_EQ(Boss()->GetHp(), BigInteger(200 - 128));
    EXPECT_EQ(SaveDataManager::LoadString("EndlesssBossNowHp", ""), "72");
}

TEST_F(ModeBattleTest, TheUndoPutsBackTheBoardTheZorbitTheLevelAndTheBoss) {
    PlayerData::Instance().AddPopulation(4, 1, false);
    StartGame();
    Bus().Dispatch(EventType::StartEndless, false);
    StepFrame();
    Swipe(MovingKey());
    // This is the board the undo has to bring back: the second swipe is the one taken back.
    const BoardGrid afterFirst = Battle().combineManager->levelGrid;
    StepSeconds(1);  // the shot lands: the boss is damaged
    Swipe(MovingKey());
    StepSeconds(1);
    const BigInteger snapshotHp = Battle().bossSnapshot->attrParam->hp;
    // The boss must have been hurt before the snapshot, otherwise a restored boss could not be
    // told from a fresh one with 100.
    ASSERT_LT(snapshotHp, BigInteger(100));
    const int leftBefore = TowerEndlessData::Instance().GetBaseTowersLeft();

    Bus().Dispatch(EventType::Battle_OnRegret);
    EXPECT_EQ(Battle().combineManager->levelGrid, afterFirst);
    // The Zorbit that the second swipe took from the stock returns to it.
    EXPECT_EQ(TowerEndlessData::Instance().GetBaseTowersLeft(), leftBefore + 1);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetHp(), snapshotHp);
    EXPECT_EQ(LevelEndlessData::Instance().level, Battle().snapshotLevel);

    Bus().Dispatch(EventType::Battle_OnRegret);  // nothing left to undo
    EXPECT_EQ(TowerEndlessData::Instance().GetBaseTowersLeft(), leftBefore + 1);
}

TEST_F(ModeBattleTest, AnEmptyStockEndsEveryEndlessSwipeInTheOverPanel) {
    PlayerData::Instance().SetPopulation(0, 1);
    PlayerData::Instance().AddPopulation(1, 3, false);
    StartGame();
    Bus().Dispatch(EventType::StartEndless, false);
    StepFrame();
    // The single Zorbit in stock went to the board at the start, so the very first swipe finds
    // nothing to add.
    ASSERT_EQ(TowerEndlessData::Instance().GetBaseTowersLeft(), 0);
    const BoardGrid board = Battle().combineManager->levelGrid;
    Swipe(MovingKey());
    EXPECT_EQ(Count("UI_ShowEndlessOverPanel"), 1);
    // The swipe is refused before the slide, so the lone Zorbit has not moved either.
    EXPECT_EQ(Battle().combineManager->levelGrid, board);

    // Ending the run removes the mode and its stored board and level, so the next launch has no
    // endless fight to resume.
    Bus().Dispatch(EventType::OnGameOver);
    EXPECT_FALSE(Battle().endlessComponent);
    EXPECT_FALSE(SaveDataManager::HasKey(SaveKeys::Endless_towerArray));
    EXPECT_FALSE(SaveDataManager::HasKey(SaveKeys::LevelEndless));
}

TEST_F(ModeBattleTest, RankedEndlessOffersSkillsScoresAndKeepsTheBossOverARestart) {
    StartGame();
    Bus().Dispatch(EventType::RankEndlessStart);
    StepFrame();
    ASSERT_TRUE(Battle().rankEndlessComponent);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetHp(), BigInteger(100));
    EXPECT_EQ(Battle().towerList.size(), 1u);
    // The run shows its own score from its start.
    EXPECT_EQ(Count("UI_RankEndlessUpFen"), 1);
    EXPECT_EQ(lastScore, 1000 + 2 * static_cast<int>(TowerRankEndlessData::Instance().GetGridTotal()));
    // The level's offer stops the battle until it is chosen; the cards are stored first.
    EXPECT_FALSE(Battle().isRunning);
    // The cards are read back from the save, not from the screen, so an offer that is still open
    // is on record.
    const auto cards = BattleFormular::LoadCards();
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->size(), 3u);
    // Choosing takes two events: the first hands over the card, which uses up the offer and its
    // stored cards, and the second lets the stopped battle run again. Without the second the swipe
    // below would meet a halted fight.
    Bus().Dispatch(EventType::Battle_SkillAquired, std::vector<int>{cards->front()}, false);
    Bus().Dispatch(EventType::Battle_GameLoopStop, false);
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
    EXPECT_FALSE(BattleFormular::LoadCards());

    engine::Random::SetSource([] { return 0.5; });  // r = 50: a level-1 new Zorbit
    Swipe(MovingKey());
    StepSeconds(1);
    engine::Random::SetSource(nullptr);
    EXPECT_EQ(Count("UI_RankEndlessUpFen"), 2);
    // The formula is the same as at the start, but the grid total is read again, so the score has
    // to follow the board after the swipe.
    EXPECT_EQ(lastScore, 1000 + 2 * static_cast<int>(TowerRankEndlessData::Instance().GetGridTotal()));
    ASSERT_TRUE(Boss());
    const BigInteger hp = Boss()->GetHp();
    // The exact damage is left open. The boss only has to be hurt and alive, so that after the
    // restart its health can be told from its maximum of 100.
    EXPECT_LT(hp, BigInteger(100));
    EXPECT_EQ(SaveDataManager::LoadString("RankEndlesssBossNowHp", ""), hp.ToString());
    // The save is flushed first because the restarted game has only the stored state to rebuild
    // the fight from.
    SaveDataManager::Flush();

    RestartGame();
    ASSERT_TRUE(Battle().rankEndlessComponent);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetHp(), hp);
    EXPECT_EQ(Boss()->GetMaxHp(), BigInteger(100));
    // One Zorbit from the start of the run and one from the settle of the swipe.
    EXPECT_EQ(Battle().towerList.size(), 2u);
}

TEST_F(ModeBattleTest, ReopeningRankedEndlessStartsAFreshRunOnTheOpenScreen) {
    StartGame();
    Bus().Dispatch(EventType::RankEndlessStart);
    StepFrame();
    // The offer is passed over without choosing a card; the battle only has to run so that the
    // swipe can change the board.
    Bus().Dispatch(EventType::Battle_GameLoopStop, false);
    Swipe(MovingKey());
    engine::GameObject* screen = UIManager::Instance().GetOpenUI("MainPanel");
    // No frame is stepped after this event, so the old run must be gone and the new one ready by
    // the time Dispatch returns. The same screen pointer shows that the panel was kept and not
    // opened anew.
    Bus().Dispatch(EventType::ReopenRankEndless);
    EXPECT_EQ(UIManager::Instance().GetOpenUI("MainPanel"), screen);
    ASSERT_TRUE(Battle().rankEndlessComponent);
    EXPECT_EQ(LevelRankEndlessData::Instance().level, 1);
    EXPECT_EQ(Battle().towerList.size(), 1u);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetHp(), BigInteger(100));
}

TEST_F(ModeBattleTest, APendingMiningFightResumesAtLaunchAndAWinEndsIt) {
    BoardGrid board{};
    board[3][0] = 16;
    TowerMiningData::Instance().SetBoard(board);
    TowerMiningData::Instance().AddBaseTowers(5);
    MiningBossData* boss = MiningBossDataCom::Instance().GetOrCreateBoss(2, 3, "boss_1");
    ASSERT_TRUE(boss);
    // With this flag off the fight opens without a skill offer, so nothing stops the battle at
    // launch.
    boss->hpAndisSelectedSkillData.isSelectedSkill = false;
    boss->hpAndisSelectedSkillData.MaxHp = 5000;
    MiningBossDataCom::Instance().Save();
    const std::int64_t maxHp = 5000;
    // The stored position is what marks a mining fight as pending; the launch uses it to find the
    // boss saved above.
    MiningComponent::SaveBossPos(2, 3);
    SaveDataManager::Flush();
    RestartGame();

    ASSERT_TRUE(Battle().miningComponent);
    ASSERT_TRUE(Boss());
    EXPECT_EQ(Boss()->GetMaxHp(), BigInteger(maxHp));
    EXPECT_EQ(BattleFormular::GetSkillSelectable(), 0);
    EXPECT_EQ(MiningComponent::LoadBossPos(), (MiningCell{2, 3}));
    // IsOver is already true here with the boss alive, and turns false only after OnGameOver
    // below. It follows the pending fight, not its result.
    EXPECT_TRUE(MiningComponent::IsOver());
    // No swipe is made: unlike in endless mode, the towers of a mining fight fire on their own.
    StepSeconds(4);
    EXPECT_TRUE(Battle().monsterList.empty());
    EXPECT_EQ(Count("UI_MiningFightingGameOver(true)"), 1);
    EXPECT_EQ(Count("UI_HideTimeTextAndTimeStrip"), 1);
    EXPECT_FALSE(Battle().isRunning);
    Bus().Dispatch(EventType::OnGameOver);
    EXPECT_FALSE(Battle().miningComponent);
    EXPECT_FALSE(MiningComponent::IsOver());
}

TEST_F(ModeBattleTest, AMiningFightRunningOutOfTimeIsLostAndTheBossStays) {
    MiningBossDataCom::Instance().GetOrCreateBoss(1, 1, "boss_1")->hpAndisSelectedSkillData.isSelectedSkill = false;
    MiningBossDataCom::Instance().Save();
    MiningComponent::SaveBossPos(1, 1);
    StartGame();
    ASSERT_TRUE(Battle().miningComponent);
    // The limit is read from the running fight, so the test holds for any duration; the extra half
    // second carries it past the end.
    const float seconds = Battle().miningComponent->countdown;
    StepSeconds(seconds + 0.5);
    EXPECT_EQ(Count("UI_MiningFightingGameOver(false)"), 1);
    // The time strip is hidden by a win only, as the test above shows with a count of 1.
    EXPECT_EQ(Count("UI_HideTimeTextAndTimeStrip"), 0);
    EXPECT_EQ(Battle().monsterList.size(), 1u);
}

TEST_F(ModeBattleTest, AStoredRankedLevelWinsOverAStoredChapterAtLaunch) {
    // Both modes are stored as if each had been left midway, and the launch may resume only one of
    // them.
    SaveDataManager::SaveInt(SaveKeys::LevelRankEndlessData, 3);
    SaveDataManager::SaveInt("chapter", 1);
    SaveDataManager::SaveInt("level", 1);
    SaveDataManager::Flush();
    RestartGame();
    EXPECT_TRUE(Battle().rankEndlessComponent);
    EXPECT_FALSE(Battle().chapterComponent);
}

TEST_F(ModeBattleTest, WithNothingStoredTheLaunchOpensTheStartScreen) {
    SaveDataManager::SaveInt("nextGameStop", 1);
    StartGame();
    EXPECT_FALSE(Battle().chapterComponent || Battle().endlessComponent || Battle().rankEndlessComponent ||
                 Battle().miningComponent);
    // The default of 1 makes a missing key fail too: the launch has to store the 0, not just
    // delete the value.
    EXPECT_EQ(SaveDataManager::LoadInt("nextGameStop", 1), 0);
    EXPECT_FALSE(Battle().combineManager);
}

TEST_F(ModeBattleTest, TheTutorialsFirstBattleStepStartsChapterOneAtLaunch) {
    // With no step stored the tutorial is at its beginning, and the launch goes straight into
    // chapter 1 although no chapter is saved.
    SaveDataManager::DeleteKey(SaveKeys::TutorialStep);
    StartGame();
    ASSERT_TRUE(Battle().chapterComponent);
    EXPECT_EQ(LevelData::Instance().chapter, 1);
}

}  // namespace
