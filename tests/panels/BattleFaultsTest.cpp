// Faults a player met on the battle screen, played again: keys under dialogs, the HUD's
// damage per second, repeated tips, the pause panel's tower list, a saved level the tables do
// not hold, the ranked stuck-board check after a restart, an offer left from another mode and
// a mine boss without a time limit of its own.
#include <gtest/gtest.h>

#include <string>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "battle/CombineManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/BigNumber.h"
#include "data/BattleFormular.h"
#include "data/BoardGrid.h"
#include "data/LevelData.h"
#include "data/LevelRankEndlessData.h"
#include "data/MiningBossDataCom.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerRankEndlessData.h"
#include "engine/input/Input.h"
#include "skills/Card.h"
#include "support/LogCapture.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_mining_skill.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kCard =
    "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)";
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
constexpr const char* kPause = "Dialog/UIRoot/HintBoxUI/PlayerSetPanel";
constexpr const char* kCards = "Dialog/UIRoot/HintBoxUI/SkillSelectDialog/Panel/dialog/CardLayout";

class BattleFaultsTest : public BattleScreenFixture {
protected:
    void StartChapterFromTheTab() {
        StartGame();
        ASSERT_TRUE(Panel("StartPanel"));
        Tap(std::string(kCard) + "/startBtn");
        StepFrame(2);
        ASSERT_TRUE(Panel("MainPanel"));
    }
    std::string SwipesLeft() { return TextAt(std::string(kHud) + "bottomBar/touchCnt/TouchCntText"); }
    void Key(engine::KeyCode key) {
        input->KeyPress(key);
        while (input->pendingFrames() > 0) StepFrame();
        StepSeconds(0.25);
    }
    // Presses the four keys until one moves the board; false when none did.
    bool SomeKeySwipes() {
        const std::string before = SwipesLeft();
        for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::D, engine::KeyCode::S, engine::KeyCode::W}) {
            Key(key);
            if (SwipesLeft() != before) return true;
        }
        return false;
    }
    // The cards of the open skill offer.
    static std::vector<int> OfferedIds() {
        std::vector<int> ids;
        engine::GameObject* row = engine::GameObject::FindGlobal(kCards);
        for (std::size_t i = 0; row && i < row->childCount(); ++i)
            if (const Card* card = row->GetChild(i)->GetComponent<Card>()) ids.push_back(card->keyId);
        return ids;
    }
};

}  // namespace

TEST_F(BattleFaultsTest, KeysSwipeTheBoardOnlyWhileNoDialogCoversIt) {
    StartChapterFromTheTab();
    const std::string settings = std::string(kHud) + "topBar/Icon_Set_154";
    Tap(settings);
    ASSERT_TRUE(Panel("PlayerSetPanel"));
    EXPECT_FALSE(SomeKeySwipes()) << "keys swiped behind the pause panel";
    UIManager::Instance().CloseUI("PlayerSetPanel", true);
    EventManager::Instance().Dispatch(EventType::Battle_GameLoopStop, false);
    StepFrame(2);
    EXPECT_TRUE(SomeKeySwipes());

    StepSeconds(21);
    ASSERT_TRUE(Panel("revivePanel"));
    EXPECT_FALSE(SomeKeySwipes()) << "keys swiped behind the revive offer";
}

TEST_F(BattleFaultsTest, TheHudShowsTheBattlesDamagePerSecondAsThePausePanelDoes) {
    StartChapterFromTheTab();
    StepSeconds(1);
    const BigInteger total = BattleManager::Instance().GetTotalDps();
    ASSERT_GT(total, 0);
    EXPECT_EQ(TextAt(std::string(kHud) + "topBar/dps/dpsText"), BigNumber::Format(total) + "/s");
    // A merge or a skill changes the sum without an event; the readout follows within a moment.
    for (int i = 0; i < 8 && BattleManager::Instance().GetTotalDps() == total; ++i) Swipe("ADSW"[i % 4]);
    StepSeconds(0.5);
    EXPECT_EQ(TextAt(std::string(kHud) + "topBar/dps/dpsText"),
              BigNumber::Format(BattleManager::Instance().GetTotalDps()) + "/s");
}

TEST_F(BattleFaultsTest, SwipesWithNoneLeftShowOneTipAtATime) {
    StartChapterFromTheTab();
    TowerData& board = TowerData::Instance();
    while (board.HasBaseTowerLeft()) board.UseBaseTower();
    for (char direction : {'A', 'D', 'A'}) {
        input->Drag({375.0f, 960.0f}, {direction == 'A' ? 225.0f : 525.0f, 960.0f}, 5);
        while (input->pendingFrames() > 0) StepFrame();
    }
    int shown = 0;
    for (const std::string& tip : TipsShown()) shown += tip == BattleManager::kNoSwipesTip ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Once it is gone, the next refused swipe shows it again.
    StepSeconds(1.5);
    Swipe('A');
    shown = 0;
    for (const std::string& tip : TipsShown()) shown += tip == BattleManager::kNoSwipesTip ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(BattleFaultsTest, ThePausePanelListsEveryTowerWhateverItsArtifactCount) {
    StartChapterFromTheTab();
    BattleManager& battle = BattleManager::Instance();
    for (int i = 0; i < 12 && battle.towerList.size() < 3; ++i) Swipe("ADSW"[i % 4]);
    ASSERT_GE(battle.towerList.size(), 3u);
    // More stacks than the artifact table has levels, and a count from a damaged stored board.
    const std::vector<int> counts = {12, -2, 3};
    for (std::size_t i = 0; i < counts.size(); ++i)
        battle.towerList[i]->GetActorComponent<TowerBuffComponent>()->artifactStacks = counts[i];
    EventManager::Instance().Dispatch(EventType::Battle_GameLoopStop, true);
    UIManager::Instance().OpenUI("PlayerSetPanel", nullptr, {});
    StepFrame(2);
    engine::GameObject* rows = At(std::string(kPause) + "/frame/duqiPanel/dpsList/towerDpsRoot");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->childCount(), battle.towerList.size());
}

TEST_F(BattleFaultsTest, ASavedChapterLevelWithoutALevelRowIsClearedAndTheStartScreenOpens) {
    SaveDataManager::SaveInt("chapter", 1);
    SaveDataManager::SaveInt("level", 99);
    BoardGrid grid{};
    grid[0][0] = 2;
    TowerData::Instance().SetBoard(grid);
    LevelData::ResetInstanceForTests();
    LogCapture log;
    StartGame();
    StepFrame(2);
    EXPECT_TRUE(Panel("StartPanel"));
    EXPECT_FALSE(Panel("MainPanel"));
    EXPECT_FALSE(SaveDataManager::HasKey("chapter"));
    EXPECT_FALSE(SaveDataManager::HasKey("level"));
    EXPECT_EQ(LevelData::Instance().chapter, -1);
    EXPECT_TRUE(log.Contains("chapter 1, level 99")) << log.Dump();
    // The next start is an ordinary one.
    Tap(std::string(kCard) + "/startBtn");
    StepFrame(2);
    EXPECT_TRUE(Panel("MainPanel"));
    EXPECT_EQ(LevelData::Instance().level, 1);
}

TEST_F(BattleFaultsTest, ARankedRestartIsNotEndedByTheStuckCheckOfTheRunBefore) {
    // A stored ranked run one swipe from a stuck board: after 'A' the new Zorbit (level 1 to 3)
    // fills the last cell beside a 5 and a 3.
    BoardGrid grid{{{0, 5, 6, 5}, {4, 3, 4, 3}, {3, 4, 3, 4}, {4, 3, 4, 3}}};
    SaveDataManager::SaveInt("LevelRankEndlessData", 1);
    LevelRankEndlessData::ResetInstanceForTests();
    TowerRankEndlessData::Instance().SetBoard(grid);
    BattleFormular::SetSkillSelectable(0);
    int overs = 0;
    StartGame();
    connections.emplace_back(EventManager::Instance().AddListener(EventType::UI_ShowRankEndlessOverPanel,
                                                                  [&](int, BigInteger) { ++overs; }));
    ASSERT_TRUE(Panel("MainPanel"));
    ASSERT_TRUE(BattleManager::Instance().rankEndlessComponent);
    Swipe('A');
    ASSERT_FALSE(BattleManager::Instance().combineManager->CanMove());
    // The player restarts at once (the result panel's restart raises this).
    EventManager::Instance().Dispatch(EventType::ReopenRankEndless);
    UIManager::Instance().CloseUI("SkillSelectDialog", true);
    StepSeconds(3);
    EXPECT_EQ(overs, 0);
    EXPECT_TRUE(BattleManager::Instance().rankEndlessComponent);
    EXPECT_TRUE(BattleManager::Instance().combineManager->CanMove());
}

TEST_F(BattleFaultsTest, AMiningFightDrawsItsOwnFirstOfferWhateverAnotherModeLeft) {
    // A chapter offer left unanswered: chapter skill ids beyond the mining table.
    BattleFormular::SaveCards(std::vector<int>{20, 25, 30});
    BattleFormular::SetSkillSelectable(1);
    StartGame();
    ASSERT_TRUE(MiningBossDataCom::Instance().GetOrCreateBoss(1, 1, "boss_1"));
    EventManager::Instance().Dispatch(EventType::MiningFightingStart, engine::Vec2i{1, 1});
    StepFrame(3);
    ASSERT_TRUE(Panel("MainPanel"));
    ASSERT_TRUE(Panel("SkillSelectDialog"));
    const std::vector<int> ids = OfferedIds();
    ASSERT_EQ(ids.size(), 3u);
    for (int id : ids) EXPECT_TRUE(Table_mining_skill::Rows().Find(id)) << id;
    ASSERT_TRUE(BattleFormular::LoadCards());
    EXPECT_EQ(*BattleFormular::LoadCards(), ids);
}

// An offer stored with ids the running mode's table lacks (left by an older table) used to
// leave the battle paused with no dialog on every start.
TEST_F(BattleFaultsTest, AStoredOfferTheRankedTableLacksIsForgottenAndDrawnAfresh) {
    SaveDataManager::SaveInt("LevelRankEndlessData", 1);
    LevelRankEndlessData::ResetInstanceForTests();
    BattleFormular::SaveCards(std::vector<int>{99901, 99902, 99903});
    BattleFormular::SetSkillSelectable(1);
    StartGame();
    ASSERT_TRUE(Panel("MainPanel"));
    ASSERT_TRUE(BattleManager::Instance().rankEndlessComponent);
    ASSERT_TRUE(Panel("SkillSelectDialog")) << "no offer is shown";
    const std::vector<int> ids = OfferedIds();
    ASSERT_EQ(ids.size(), 3u);
    for (int id : ids) EXPECT_TRUE(Table_endless_skill::Rows().Find(id)) << id;
    ASSERT_TRUE(BattleFormular::LoadCards());
    EXPECT_EQ(*BattleFormular::LoadCards(), ids) << "the new offer is what a restart shows";

    // Picking a card lets the battle run on.
    Tap(*engine::GameObject::FindGlobal(kCards)->GetChild(0));
    StepSeconds(3);
    EXPECT_FALSE(Panel("SkillSelectDialog"));
    UIManager::Instance().CloseUI("SkillAcquiredDialog", true);
    StepSeconds(1);
    EXPECT_TRUE(BattleManager::Instance().isRunning);
}

TEST_F(BattleFaultsTest, AMineBossOfAKindWithoutItsOwnTimeLimitFightsUnderTheTablesLimit) {
    MiningBossData boss;
    boss.bossType = "boss_2";
    boss.position = {2, 1};
    boss.monsterId = "B01";
    boss.bgId = "G3";
    boss.hpAndisSelectedSkillData.MaxHp = 5000;
    boss.hpAndisSelectedSkillData.isSelectedSkill = false;
    MiningBossDataCom::Instance().Add(boss);
    StartGame();
    EventManager::Instance().Dispatch(EventType::MiningFightingStart, engine::Vec2i{2, 1});
    StepFrame(3);
    ASSERT_TRUE(Panel("MainPanel"));
    EXPECT_TRUE(BattleManager::Instance().HasMonsters());
    StepSeconds(1);
    EXPECT_NEAR(std::stof(TextAt("Dialog/DialogRoot/NormalUI/MainPanel/BOSS形象/倒计时/timeText")), 19.0f, 0.3f);
}
