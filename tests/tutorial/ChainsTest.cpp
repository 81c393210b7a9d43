// The chains driven as a player on the headless engine: the battle's and the screens' events
// are raised where their screens would raise them, the player taps the overlay and the
// spotlit controls, which stand at the scene paths of the real screens.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tutorial/BaseTutorialNode.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialNode_3.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

int Stored() { return SaveDataManager::LoadInt(TutorialManager::kStepKey, -1); }
void Send(EventType t) { EventManager::Instance().Dispatch(t); }

class ChainInBattle : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        boss = &Place(TutorialNode_1::kBossCountdownPath, {200.0f, 500.0f}, {80.0f, 80.0f});
        grid = &Place(TutorialNode_1::kGridBgPath, {0.0f, -100.0f}, {600.0f, 600.0f});
        stone = &Place(TutorialNode_1::kStonePath, {-250.0f, 400.0f}, {90.0f, 90.0f});
        skillBtn = &PlaceButton(std::string(TutorialNode_1::kBattleRootPath) + "/bottom/jinengBtnCom", {250.0f, -500.0f},
                                {140.0f, 140.0f}, &skillClicks);
        StepFrame();
    }
    engine::GameObject* boss = nullptr;
    engine::GameObject* grid = nullptr;
    engine::GameObject* stone = nullptr;
    engine::GameObject* skillBtn = nullptr;
    int skillClicks = 0;
};

class ResumedAt1004 : public ChainInBattle {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(TutorialManager::kStepKey, 1004);
        SaveDataManager::SaveInt(TutorialManager::kFirstGameKey, 0);
    }
};

}  // namespace

TEST_F(ChainInBattle, FirstChainLeadsFromTheBossCountdownToTheSkillCard) {
    Send(EventType::BattleStart);
    EXPECT_EQ(holds, (std::vector<std::string>{"count on", "next on"}));
    ASSERT_NE(overlay(), nullptr);
    StepFrame(2);  // the spotlight on the countdown waits a frame
    TutorialPanel& panel = *overlay();
    EXPECT_TRUE(panel.circleMask.Get()->back.Get()->gameObject()->activeSelf());
    EXPECT_EQ(panel.clickType, ClickType::fullScreen);
    EXPECT_TRUE(panel.arrowObj.Get()->activeSelf());
    EXPECT_NEAR(ScreenCenterOf(*panel.arrowObj.Get()).x, ScreenCenterOf(*boss).x, 40.0);
    EXPECT_EQ(panel.msg.Get()->text(), "BOSS倒计时结束前消灭BOSS即可过关");

    Tap({100.0f, 100.0f});  // step 2: the board lit, the overlay ignores touches
    EXPECT_EQ(tutorial().GetStep(), 3);
    EXPECT_EQ(panel.clickType, ClickType::none);
    EXPECT_TRUE(panel.rectMask.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(panel.rectMask.Get()->CatchesTouch(ScreenCenterOf(*grid)));
    Tap({100.0f, 100.0f});
    EXPECT_EQ(tutorial().GetStep(), 3);
    EXPECT_TRUE(tutorial().IsSettingsLocked());  // the battle screen's settings button is held

    Send(EventType::TowerCompose);  // the player merged: the stone is pointed at
    EXPECT_EQ(Stored(), 1004);
    EXPECT_EQ(panel.clickType, ClickType::fullScreen);
    Tap({100.0f, 100.0f});  // step 4: the battle runs again
    EXPECT_EQ(holds, (std::vector<std::string>{"count on", "next on", "count off", "next off"}));
    EXPECT_EQ(Stored(), 1005);

    Send(EventType::ClickStone);  // a won level shows the skill button
    EXPECT_EQ(panel.clickType, ClickType::button);
    StepFrame();
    Tap(ScreenCenterOf(*skillBtn));
    EXPECT_EQ(skillClicks, 1);

    engine::GameObject& cards = Place(TutorialNode_1::kCardLayoutPath, {0.0f, 0.0f}, {600.0f, 300.0f});
    Send(EventType::SkillPanelOpen);
    EXPECT_TRUE(panel.rectMask.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(panel.rectMask.Get()->CatchesTouch(ScreenCenterOf(cards)));
    Send(EventType::SkillSelected);
    EXPECT_EQ(Stored(), 2001);
    EXPECT_NE(dynamic_cast<TutorialNode_2*>(tutorial().node()), nullptr);
    EXPECT_EQ(overlay(), &panel);  // the overlay stays for the next chain
}

TEST_F(ChainInBattle, MergeDuringStepOneSkipsToTheStoneAndOldStepsAreRefused) {
    Send(EventType::BattleStart);
    Send(EventType::TowerCompose);
    EXPECT_EQ(tutorial().GetStep(), 4);
    EXPECT_EQ(Stored(), 1004);
    Send(EventType::BattleStart);  // behind the counter: nothing shown, the battle not held again
    EXPECT_EQ(holds.size(), 2u);
    Tap({100.0f, 100.0f});
    Send(EventType::TowerCompose);  // at 5 a merge shows nothing and stores again
    EXPECT_EQ(tutorial().GetStep(), 5);
    EXPECT_EQ(Stored(), 1005);
}

TEST_F(ResumedAt1004, RestartResumesAtTheStoredStepWithoutHoldingTheBattle) {
    EXPECT_FALSE(tutorial().IsTutorialStart());
    Send(EventType::BattleStart);
    ASSERT_NE(overlay(), nullptr);  // only the overlay comes back
    EXPECT_TRUE(holds.empty());
    Send(EventType::TowerCompose);
    EXPECT_EQ(Stored(), 1004);
    EXPECT_TRUE(holds.empty());
    Tap({100.0f, 100.0f});
    EXPECT_EQ(Stored(), 1005);
}

TEST_F(ChainInBattle, DroppedOverlayComesBackEmptyAtTheChainsNextEvent) {
    Send(EventType::BattleStart);
    Send(EventType::TowerCompose);
    Tap({100.0f, 100.0f});  // step 4 shown, step 5 expected
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(tutorial().IsSettingsLocked());
    EXPECT_FALSE(tutorial().IsSettingsLocked());
    EXPECT_EQ(overlay(), nullptr);
    Send(EventType::TowerCompose);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(tutorial().node()->settingsTapsLeft, 5);
}

// ------------------------------------------------------------------ chain 2

class StartScreen : public TutorialFixture {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(TutorialManager::kStepKey, 2001);
        SaveDataManager::SaveInt(TutorialManager::kFirstGameKey, 0);
        SaveDataManager::SaveInt("NowMaxLevel", 1);
    }
};

TEST_F(StartScreen, SecondChainFromTheMilestoneButtonToTheEndlessTrial) {
    int milestone = 0, claim = 0, tab = 0, start = 0;
    PlaceButton(TutorialNode_2::kMilestoneBtnPath, {-250.0f, 450.0f}, {120.0f, 120.0f}, &milestone);
    StepFrame();
    Send(EventType::UI_EnterStartPanel);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->clickType, ClickType::button);
    StepFrame();
    TapPath(TutorialNode_2::kMilestoneBtnPath);
    EXPECT_EQ(milestone, 1);

    PlaceButton(std::string(TutorialNode_2::kMilestonePanelPath) + "/sv/Content/item0/getBtn", {200.0f, 300.0f},
                {160.0f, 70.0f}, &claim);
    Send(EventType::UI_OpenLCBPanel);
    StepFrame();
    TapPath(std::string(TutorialNode_2::kMilestonePanelPath) + "/sv/Content/item0/getBtn");
    EXPECT_EQ(claim, 1);

    PlaceButton(TutorialNode_2::kSynthesisTabPath, {-300.0f, -600.0f}, {140.0f, 110.0f}, &tab);
    Send(EventType::ReceiveLCB);
    EXPECT_EQ(Stored(), 2004);
    StepFrame();
    TapPath(TutorialNode_2::kSynthesisTabPath);  // through the hole, straight to the tab
    EXPECT_EQ(tab, 1);

    Place(TutorialNode_2::kSynthesisRectPath, {0.0f, 200.0f}, {600.0f, 300.0f});
    Place(TutorialNode_2::kSynthesisImagePath, {0.0f, -200.0f}, {600.0f, 300.0f});
    PlaceButton(std::string(TutorialNode_2::kSynthesisImagePath) + "/stratBtn", {0.0f, 0.0f}, {200.0f, 80.0f}, &start);
    Send(EventType::OnEnterHCPanel);
    EXPECT_EQ(overlay()->clickType, ClickType::fullScreen);
    Tap({50.0f, 50.0f});  // step 5
    Tap({50.0f, 50.0f});  // step 6: only the start button, through the hole
    EXPECT_EQ(overlay()->clickType, ClickType::none);
    EXPECT_EQ(tutorial().GetStep(), 7);
    StepFrame();
    TapPath(std::string(TutorialNode_2::kSynthesisImagePath) + "/stratBtn");
    EXPECT_EQ(start, 1);

    Place("Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/gridBg (2)/石头/矩形_9_拷贝_144", {0.0f, 400.0f}, {90.0f, 90.0f});
    Send(EventType::OnEndlessStart);
    EXPECT_EQ(Stored(), 2008);
    Tap({50.0f, 50.0f});
    EXPECT_EQ(Stored(), 2009);
    EXPECT_TRUE(tutorial().IsSettingsLocked());  // step 9 waits: the settings button is held

    Place(TutorialNode_2::kSaveBtnPath, {0.0f, -400.0f}, {200.0f, 80.0f});
    Send(EventType::OnEndlessOverPanelShow);
    EXPECT_EQ(tutorial().GetStep(), 10);
    Send(EventType::UI_EnterStartPanel);
    EXPECT_NE(dynamic_cast<TutorialNode_3*>(tutorial().node()), nullptr);
    EXPECT_EQ(Stored(), 3001);
    EXPECT_EQ(tutorial().GetStep(), 1);  // chain 3 was not called inside that dispatch
}

TEST_F(StartScreen, FirstLevelNotClearedShowsNothing) {
    PlayerData::Instance().NowMaxLevel = 0;
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(tutorial().GetStep(), 1);
}

// ------------------------------------------------------------------ chain 3

class MiningScreen : public TutorialFixture {
protected:
    void BeforeStart() override {
        SaveDataManager::SaveInt(TutorialManager::kStepKey, 3004);
        SaveDataManager::SaveInt(TutorialManager::kFirstGameKey, 0);
        SaveDataManager::SaveInt("MaxChapter", 2);
        SaveDataManager::SaveInt("NowMaxLevel", 5);
    }
};

TEST_F(MiningScreen, ProgressCheckWaitsAtChapterTwoLevelFive) {
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(tutorial().GetStep(), 4);
    EXPECT_EQ(Stored(), 3004);
    EXPECT_FALSE(overlay()->msg.Get()->gameObject()->parent()->activeSelf());
}

TEST_F(MiningScreen, TenTapsOnTheMineCountDownThenTheWorkerSlotIsShown) {
    tutorial().node()->SetStep(5);
    Place(TutorialNode_3::kMineTapPath, {0.0f, 200.0f}, {300.0f, 300.0f});
    Place(std::string(TutorialNode_3::kMiningPanelPath) + "/list/factoriesRoot/factory0/Content/WorkerPrefab(Clone)",
          {0.0f, 0.0f}, {100.0f, 100.0f});
    Send(EventType::OnEnterMiningPanel);
    EXPECT_FALSE(overlay()->circleMask.Get()->back.Get()->raycastTarget());
    for (int i = 0; i < 9; ++i) Send(EventType::TutorialTap);
    EXPECT_NE(overlay()->msg.Get()->text().find("> 1 <"), std::string::npos);
    EXPECT_EQ(tutorial().GetStep(), 6);
    Send(EventType::TutorialTap);
    EXPECT_EQ(tutorial().GetStep(), 7);
    EXPECT_EQ(overlay()->clickType, ClickType::button);
    Send(EventType::TutorialTap);  // an eleventh tap shows nothing new
    EXPECT_EQ(tutorial().GetStep(), 7);
    EXPECT_NE(overlay()->msg.Get()->text().find("> -1 <"), std::string::npos);
}

TEST_F(MiningScreen, WorkerChoiceReportsAStretchThatDoesNotFinishTheChain) {
    tutorial().node()->SetStep(9);
    EventManager::Instance().Dispatch(EventType::SelectWorker, 3);
    EXPECT_EQ(Stored(), 3009);
    EXPECT_NE(dynamic_cast<TutorialNode_3*>(tutorial().node()), nullptr);
    Send(EventType::ChooseWorker);
    EXPECT_EQ(tutorial().GetStep(), 10);
    EventManager::Instance().Dispatch(EventType::SelectWorker, 3);  // refused
    EXPECT_EQ(tutorial().GetStep(), 10);
    EXPECT_EQ(Stored(), 3009);
}

class MiningReached : public MiningScreen {
protected:
    void BeforeStart() override {
        MiningScreen::BeforeStart();
        SaveDataManager::SaveInt("NowMaxLevel", 6);
    }
};

TEST_F(MiningReached, ProgressCheckUnlocksMiningHidesTheTabLockAndPointsAtTheTab) {
    int tabClicks = 0, lockClicks = 0;
    // The start screen's tab: a toggle whose lock is a button child, shown while locked.
    engine::GameObject& tab = Place(TutorialNode_3::kMiningTabPath, {100.0f, -600.0f}, {140.0f, 110.0f});
    tab.AddComponent<engine::Image>();
    tab.AddComponent<engine::Toggle>()->onValueChanged.AddListener([&](bool) { ++tabClicks; });
    engine::GameObject& lock = PlaceButton(std::string(TutorialNode_3::kMiningTabPath) + "/Button", {0.0f, 0.0f},
                                           {140.0f, 110.0f}, &lockClicks);
    StepFrame();
    Send(EventType::UI_EnterStartPanel);
    EXPECT_EQ(tutorial().GetStep(), 5);
    EXPECT_TRUE(DataManager::Instance().IsUnlocked(FunctionType::mining));
    EXPECT_FALSE(lock.activeSelf());
    EXPECT_EQ(overlay()->clickType, ClickType::button);
    EXPECT_FALSE(overlay()->btn.Get()->activeSelf());
    StepFrame();
    TapPath(TutorialNode_3::kMiningTabPath);  // inside the hole: straight to the tab
    EXPECT_EQ(tabClicks, 1);
    EXPECT_EQ(lockClicks, 0);
    Tap({50.0f, 1250.0f});  // beside it: a miss of the overlay
    EXPECT_EQ(overlay()->missTapsLeft, 4);
}
