// A new player on a fresh save, on the shipped screens: the intro, the first battle's guided
// steps, the way back to the start screen, the synthesis page's guided steps, the first endless
// trial and its result. Every rectangular spotlight on the way is checked against the rectangle
// of the control it lights.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "core/CommonMethod.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "startup/startAnimePanel.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNode_1.h"
#include "tutorial/TutorialNode_2.h"
#include "tutorial/TutorialPanel.h"

namespace {

constexpr const char* kGameOver = "Dialog/UIRoot/HintBoxUI/GameOverPanel/bg/";

class FreshSaveTest : public BattleScreenFixture {
protected:
    // Drawn offscreen when screenshots are asked for: the guided steps over the battle are
    // saved to be looked at.
    FreshSaveTest() { offscreen = std::getenv("ZORBITS_SCREENSHOT_DIR") != nullptr; }
    void Shot(const std::string& name) {
        if (offscreen) SaveShot(name);
    }
    void SetUp() override {
        BattleScreenFixture::SetUp();
        // Nothing stored: the save of a first start.
        SaveDataManager::DeleteKey(SaveKeys::FirstGame);
        SaveDataManager::DeleteKey(SaveKeys::TutorialStep);
        // The tutorial reads the first-start flag when it is made: an earlier test's must go.
        TutorialManager::ResetInstanceForTests();
    }
    void TearDown() override {
        BattleScreenFixture::TearDown();
        TutorialManager::ResetInstanceForTests();
    }
    static TutorialManager& Tutorial() { return TutorialManager::Instance(); }
    static TutorialPanel* Overlay() { return TutorialManager::Instance().panel(); }
    static int Stored() { return SaveDataManager::LoadInt(SaveKeys::TutorialStep, -1); }

    // The lit hole lies on the control: centred on its rectangle (moved by `dy` pixels where
    // the step asks for it) and at least as large.
    void ExpectHoleOn(std::string_view path, float dy = 0.0f) { ExpectHoleOn(At(path), dy); }
    void ExpectHoleOn(engine::GameObject* target, float dy = 0.0f) {
        engine::UiSystem::UpdateNow();
        ASSERT_TRUE(target && Overlay());
        const std::string path = target->name();
        UserGuidance* mask = Overlay()->rectMask.Get();
        ASSERT_TRUE(mask && mask->gameObject()->activeInHierarchy()) << path;
        const engine::Rect rect = engine::RectLayout::ScreenRect(*target->rectTransform(), nullptr);
        const UserGuidance::Hole& hole = mask->hole();
        EXPECT_NEAR(hole.left + hole.width / 2.0f, rect.center().x, 1.0f) << path;
        EXPECT_NEAR(hole.bottom + hole.height / 2.0f, rect.center().y + dy, 1.0f) << path;
        EXPECT_GE(hole.width + 1.0f, rect.width) << path;
        EXPECT_GE(hole.height + 1.0f, rect.height) << path;
        EXPECT_FALSE(mask->CatchesTouch(rect.center())) << path;
    }
    // The circular spotlight is centred on the control's rectangle.
    void ExpectCircleOn(engine::GameObject* target) {
        engine::UiSystem::UpdateNow();
        ASSERT_TRUE(target && Overlay());
        Guide* circle = Overlay()->circleMask.Get();
        ASSERT_TRUE(circle && circle->back.Get() && circle->back.Get()->gameObject()->activeInHierarchy());
        const engine::Rect rect = engine::RectLayout::ScreenRect(*target->rectTransform(), nullptr);
        engine::Vec2 expected{};
        ASSERT_TRUE(TutorialScreenToLocal(*Overlay()->gameObject(), rect.center(), Overlay()->uiCamera, expected));
        const engine::Float4 centre = circle->back.Get()->material()->GetVector("_Center");
        EXPECT_NEAR(centre.x, expected.x, 1.0f) << target->name();
        EXPECT_NEAR(centre.y, expected.y, 1.0f) << target->name();
    }
};

}  // namespace

TEST_F(FreshSaveTest, ANewPlayerIsGuidedThroughTheFirstBattleAndTheSynthesisPageIntoTheFirstEndlessTrial) {
    // A first start shows the intro (registered by the loading scene in the game); a tap on
    // it, once it is ready, starts the first battle.
    StartGame();
    engine::GameObject* intro = Panel("startAnimePanel");
    ASSERT_TRUE(intro);
    StepSeconds(2.0);
    Tap(*intro->GetComponent<startAnimePanel>()->touchBtn.Get()->gameObject());
    StepFrame(3);
    ASSERT_TRUE(Panel("MainPanel"));

    // Chain 1: the boss countdown, then the board lit for the first merge.
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Tutorial().chain, 1);
    StepFrame(2);  // the countdown's spotlight waits a frame for the screen's layout
    ExpectHoleOn(TutorialNode_1::kBossCountdownPath);
    Shot("tutorial-battle-countdown");
    // Held from its first frame, the bar still says how long the boss has.
    engine::GameObject* time = At("Dialog/DialogRoot/NormalUI/MainPanel/BOSS形象/倒计时/timeText");
    ASSERT_TRUE(time && time->GetComponent<engine::Text>());
    EXPECT_FALSE(time->GetComponent<engine::Text>()->text().empty());
    Tap(std::string(TutorialNode_1::kGridBgPath) + "/towerRoot");  // a tap anywhere goes on
    EXPECT_EQ(Tutorial().GetStep(), 3);
    ExpectHoleOn(TutorialNode_1::kGridBgPath, 0.0f);
    Shot("tutorial-battle-board");
    for (int i = 0; i < 14 && Tutorial().GetStep() == 3; ++i) Swipe("ADSW"[i % 4]);
    ASSERT_EQ(Tutorial().GetStep(), 4) << "no merge in 14 swipes";
    ExpectHoleOn(TutorialNode_1::kStonePath);
    Tap(*At(TutorialNode_1::kStonePath));
    EXPECT_EQ(Tutorial().GetStep(), 5);

    // The first level is won by the Zorbits on the board; its skill button is pointed at.
    ASSERT_TRUE(StepUntil([&] { StepSeconds(0.5); return Tutorial().GetStep() >= 7; }, 60.0));
    ExpectCircleOn(CommonMethod::FindChildByName(At(TutorialNode_1::kBattleRootPath), "jinengBtnCom"));
    Shot("tutorial-battle-skill");
    ASSERT_TRUE(Overlay()->btn.Get() && Overlay()->btn.Get()->activeInHierarchy());
    Tap(*Overlay()->btn.Get());  // the lit button, where the finger points
    ASSERT_TRUE(StepUntil([&] { StepSeconds(0.1); return Tutorial().GetStep() >= 8; }, 10.0));
    ExpectHoleOn(TutorialNode_1::kCardLayoutPath);
    engine::GameObject* cards = At(TutorialNode_1::kCardLayoutPath);
    ASSERT_TRUE(cards && cards->childCount() > 0);
    Tap(*cards->GetChild(0));
    EXPECT_EQ(Tutorial().chain, 2);
    EXPECT_EQ(Stored(), 2001);


    // The skill is taken; the player ends the chapter from the pause panel and goes back.
    Tap("Dialog/UIRoot/HintBoxUI/SkillAcquiredDialog/Panel/dialog/confirmButton");
    StepSeconds(1.0);
    Tap("Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/topBar/Icon_Set_154");
    ASSERT_TRUE(Panel("PlayerSetPanel"));
    Tap("Dialog/UIRoot/HintBoxUI/PlayerSetPanel/frame/overBtn");
    Tap("Dialog/UIRoot/HintBoxUI/gameOverTipsPanel/bg/ovreBtn");
    ASSERT_TRUE(Panel("GameOverPanel"));
    Tap(std::string(kGameOver) + "breakBtn");
    StepFrame(2);
    ASSERT_TRUE(Panel("StartPanel"));

    // Chain 2 on the start screen: the milestone button and its first claim.
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_EQ(Tutorial().GetStep(), 2);
    ExpectHoleOn(TutorialNode_2::kMilestoneBtnPath);
    Tap(TutorialNode_2::kMilestoneBtnPath);
    ASSERT_EQ(Tutorial().GetStep(), 3);
    engine::GameObject* entries = At(std::string(TutorialNode_2::kMilestonePanelPath) + "/bg/list/Viewport/Content");
    ASSERT_TRUE(entries && entries->childCount() > 0);
    engine::GameObject* claim = entries->GetChild(0)->Find("getBtn");
    ASSERT_TRUE(claim);
    ExpectHoleOn(claim);
    Tap(*claim);

    // The synthesis tab, then the page's two lit parts.
    EXPECT_EQ(Tutorial().GetStep(), 4);
    EXPECT_EQ(Stored(), 2004);
    ExpectHoleOn(TutorialNode_2::kSynthesisTabPath);
    Tap(TutorialNode_2::kSynthesisTabPath);
    StepFrame(2);
    ASSERT_TRUE(At(TutorialNode_2::kSynthesisImagePath, false));
    EXPECT_EQ(Tutorial().GetStep(), 5);
    ExpectHoleOn(TutorialNode_2::kSynthesisRectPath);
    Tap(TutorialNode_2::kSynthesisRectPath);
    EXPECT_EQ(Tutorial().GetStep(), 6);
    ExpectHoleOn(TutorialNode_2::kSynthesisImagePath, 10.0f);
    Tap(TutorialNode_2::kSynthesisRectPath);
    EXPECT_EQ(Tutorial().GetStep(), 7);
    ExpectHoleOn(TutorialNode_2::kSynthesisImagePath, 10.0f);

    // "点击开始无尽试炼": the start button, through the hole.
    Tap(std::string(TutorialNode_2::kSynthesisImagePath) + "/stratBtn");
    StepFrame(3);
    ASSERT_TRUE(Panel("MainPanel"));
    EXPECT_TRUE(BattleManager::Instance().endlessComponent);
    EXPECT_EQ(Stored(), 2008);
    ExpectHoleOn(std::string(TutorialNode_2::kMainPanelPath) + "/ 界面功能/gridBg (2)/石头/矩形_9_拷贝_144");

    // The trial is played to its end; its result's save button is lit.
    Tap(std::string(TutorialNode_2::kMainPanelPath) + "/ 界面功能/gridBg (2)/石头/矩形_9_拷贝_144");
    EXPECT_EQ(Stored(), 2009);
    for (int i = 0; i < 80 && !Panel("endlessOverPanel"); ++i) Swipe("ADSW"[i % 4]);
    ASSERT_TRUE(Panel("endlessOverPanel"));
    ASSERT_TRUE(StepUntil([&] { StepSeconds(0.1); return Tutorial().GetStep() >= 10; }, 10.0));
    ExpectHoleOn(TutorialNode_2::kSaveBtnPath);
    Tap(TutorialNode_2::kSaveBtnPath);
    // The save asks before it replaces the stored line-up; its "save" answer stands in the lit spot.
    Tap("Dialog/DialogRoot/NormalUI/endlessOverPanel/anime/savePanel/trueSaveBtn");
    ASSERT_TRUE(StepUntil([&] { StepFrame(); return Panel("StartPanel") != nullptr; }, 10.0));
    StepFrame(2);
    EXPECT_EQ(Tutorial().chain, 3);
    EXPECT_EQ(Stored(), 3001);
    // NOT YET SHIPPED: chain 3 ends the mining part of the academy on the workshop's screens,
    // which are being built; its steps are left to the test that comes with those screens.
}
