// Controls a player reaches on the shipped screens, each pressed, dragged or toggled as the
// player would, and what it must change checked in the game's state and the save store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/BoardGrid.h"
#include "data/DataManager.h"
#include "data/LevelEndlessData.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "panels/battle/MainPanel.h"
#include "support/LayoutCheck.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Ends with a slash, so a child's path is appended directly; kChapterCard below has none, and its
// users begin the appended part with one.
constexpr const char* kFightPage = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/";
constexpr const char* kChapterCard =
    "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)";
// The space before the Chinese name is part of the path string, so trimming it would ask for a
// different object.
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
constexpr const char* kPause = "Dialog/UIRoot/HintBoxUI/PlayerSetPanel/";

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a.x =
// 0, a.width = 100 and b.x = 100, the test 100 < 100 fails and the result is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ControlsAliveTest : public BattleScreenFixture {
protected:
    // Runs a UI update before reading the rectangle, so positions compared before and after a
    // gesture reflect the current layout. Screen y grows upwards, which makes Rect::y the bottom
    // edge and max().y the top edge.
    engine::Rect ScreenRect(engine::GameObject& object) {
        engine::UiSystem::UpdateNow();
        return engine::RectLayout::ScreenRect(*object.rectTransform(), nullptr);
    }
    // A missing object and one hidden by itself or a parent both give false. An EXPECT_FALSE on a
    // path therefore says more when the same path is also seen to be shown at another point in the
    // test.
    bool Shown(const std::string& path) {
        engine::GameObject* object = At(path, false);
        return object && object->activeInHierarchy();
    }
    // A chapter battle with a full board of Zorbits, paused by the battle screen's settings
    // button.
    void PauseAFullBoard() {
        // Every cell gets the value 1, and the loops take references so that the writes reach the
        // formation itself. It is stored before StartGame, so the save already holds the line-up
        // when the game starts.
        BoardGrid formation{};
        for (auto& row : formation)
            for (int& cell : row) cell = 1;
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
        StartGame();
        Tap(std::string(kChapterCard) + "/startBtn");
        StepFrame(2);
        // A gtest ASSERT needs a void function and returns from this helper alone; the test that
        // called it carries on.
        ASSERT_TRUE(Panel("MainPanel"));
        Tap(std::string(kHud) + "topBar/Icon_Set_154");
        ASSERT_TRUE(Panel("PlayerSetPanel"));
    }
    // Drags from the centre of the object by `dy` screen pixels (up when positive) in `steps`.
    void DragOn(engine::GameObject& object, float dy, int steps) {
        const engine::Vec2 from = ScreenRect(object).center();
        // Drag queues input that is consumed frame by frame, so the loop steps until the queue is
        // empty. The half second afterwards gives inertia time to move the list before the caller
        // measures it.
        input->Drag(from, {from.x, from.y + dy}, steps);
        while (input->pendingFrames() > 0) StepFrame();
        StepSeconds(0.5);
    }
};

}  // namespace

// ------------------------------------------------------------------ lists

// How a player moves a list: a slow drag, a flick (inertia carries it on), the mouse wheel.
enum class Gesture { Drag, Flick, Wheel };

// The test body runs once per Gesture value, and Move is the one place where the runs differ.
class ListGestureTest : public ControlsAliveTest, public ::testing::WithParamInterface<Gesture> {
protected:
    void Move(engine::GameObject& list) {
        const engine::Vec2 at = ScreenRect(list).center();
        switch (GetParam()) {
            // Distance over steps sets the speed: 300 pixels in 8 steps is 37.5 a step, while the
            // flick's 200 pixels in 2 steps is 100 a step. Both go upwards, which brings later
            // rows into view.
            case Gesture::Drag: DragOn(list, 300.0f, 8); return;
            case Gesture::Flick: DragOn(list, 200.0f, 2); return;
            case Gesture::Wheel:
                // Five wheel turns are queued at the list's centre; a negative y is expected to
                // scroll towards the end, like the upward drags. This case does not pass through
                // DragOn, so it drains the queue itself.
                for (int i = 0; i < 5; ++i) input->Wheel(at, {0.0f, -2.0f});
                while (input->pendingFrames() > 0) StepFrame();
                StepFrame();
                return;
        }
    }
};

TEST_P(ListGestureTest, TheAchievementListReachesItsLastRow) {
    StartGame();
    Tap(std::string(kFightPage) + "FightPanel/top/archiveBtn");
    engine::GameObject* list = At(std::string(kFightPage) + "DialogRoot/ArchevementPanel(Clone)/bg/list");
    ASSERT_TRUE(list);
    engine::GameObject* content = list->Find("Viewport/Content");
    ASSERT_TRUE(content);
    // Also guards the childCount() - 1 below, an index that would be meaningless for an empty
    // list.
    ASSERT_GT(content->childCount(), 6u);
    engine::GameObject* last = content->GetChild(content->childCount() - 1);
    const engine::Rect view = ScreenRect(*list);
    // The last row's top edge must lie below the list's bottom edge; otherwise the final check
    // could pass without any scrolling.
    ASSERT_LT(ScreenRect(*last).max().y, view.y) << "the last row starts out of sight";
    const float startY = ScreenRect(*content).y;
    Move(*list);
    // The content moves up as the list scrolls down, so its y must grow, by more than 100 pixels
    // for any of the three gestures.
    EXPECT_GT(ScreenRect(*content).y, startY + 100.0f) << "one gesture moves the list";
    // The row's rectangle is read again before every repeat, and the loop ends once its bottom
    // edge is inside the list. The limit of 20 repeats makes a stuck list fail the check below
    // instead of looping for ever.
    for (int i = 0; i < 20 && ScreenRect(*last).y < view.y; ++i) Move(*list);
    // One pixel of tolerance keeps a fractional resting position from failing the test.
    EXPECT_GE(ScreenRect(*last).y, view.y - 1.0f) << "the last row is reached";
}

INSTANTIATE_TEST_SUITE_P(Gestures, ListGestureTest, ::testing::Values(Gesture::Drag, Gesture::Flick, Gesture::Wheel),
                         [](const auto& info) {
                             // The returned string becomes the suffix of the test's name, so it
                             // must be unique and hold only characters gtest accepts. The return
                             // after the switch covers a value outside the enumerators.
                             switch (info.param) {
                                 case Gesture::Drag: return std::string("Drag");
                                 case Gesture::Flick: return std::string("Flick");
                                 case Gesture::Wheel: return std::string("Wheel");
                             }
                             return std::string();
                         });

// ------------------------------------------------------------------ the pause panel

TEST_F(ControlsAliveTest, ThePausePanelsSwitchesStopTheMusicAndSilenceTheEffects) {
    PauseAFullBoard();
    engine::AudioSource* music = AudioPlayManager::GetBgMusicAudio();
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->isPlaying());
    Tap(std::string(kPause) + "frame/music_Toggle");
    // A stored 1 means switched off. The fallback of 0 is the opposite of the expected value, so a
    // key that was never written fails the check.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::AudioPlaySetting, 0), 1);
    EXPECT_FALSE(music->isPlaying()) << "the music plays on";
    Tap(std::string(kPause) + "frame/sound_Toggle");
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::SoundSetting, 0), 1);
    // Cleared after the sound switch's own tap, so whatever is recorded from here on was played
    // while effects were off.
    sounds.clear();
    Tap(std::string(kPause) + "frame/breakBtn");
    EXPECT_FALSE(Panel("PlayerSetPanel"));
    // The streamed message is evaluated only when the expectation fails, which is when the list
    // has a front element.
    EXPECT_TRUE(sounds.empty()) << "effects sound on: " << sounds.front();

    // Opened again, the switches show what is stored, and switch back on.
    Tap(std::string(kHud) + "topBar/Icon_Set_154");
    ASSERT_TRUE(Panel("PlayerSetPanel"));
    Tap(std::string(kPause) + "frame/music_Toggle");
    // The fallback is now 1, again the opposite of what is expected, so a missing key cannot pass
    // for music switched on.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::AudioPlaySetting, 1), 0);
    EXPECT_TRUE(music->isPlaying());
}

class PausePanelLookTest : public ControlsAliveTest {
protected:
    // Set in the constructor because gtest runs it before SetUp.
    PausePanelLookTest() { offscreen = true; }
};

TEST_F(PausePanelLookTest, TheTowerRowsStayInTheirListClearOfTheSwitches) {
    PauseAFullBoard();
    auto shot = Screenshot();
    // The skip leaves the whole test, so the layout and scrolling checks below also need the
    // offscreen renderer.
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir)
        shot->SavePng(std::filesystem::path(dir) / "pause-full-board.png");
    // An empty description means no findings; comparing strings rather than a flag prints the
    // findings when the check fails.
    EXPECT_EQ(DescribeFindings("pause panel", CheckLayout(*Panel("PlayerSetPanel"))), "");

    // The rows past the list's end are reached by dragging the list, not drawn below it.
    engine::GameObject* list = At(std::string(kPause) + "frame/duqiPanel/dpsList");
    engine::GameObject* rows = list->Find("towerDpsRoot");
    // One row for each tower of the full board. The count must hold before index 15 is taken as
    // the last row.
    ASSERT_EQ(rows->childCount(), 16u);
    engine::GameObject* last = rows->GetChild(15);
    for (const char* toggle : {"frame/music_Toggle", "frame/sound_Toggle"})
        EXPECT_FALSE(Overlap(ScreenRect(*list), ScreenRect(*At(std::string(kPause) + toggle)))) << toggle;
    // At most ten drags, with both rectangles measured afresh each time; the loop stops as soon as
    // the last row's bottom edge is level with or above the list's.
    for (int i = 0; i < 10 && ScreenRect(*last).y < ScreenRect(*list).y; ++i) DragOn(*list, 200.0f, 6);
    EXPECT_GE(ScreenRect(*last).y, ScreenRect(*list).y - 1.0f) << "the last tower's row is reached";
}

// ------------------------------------------------------------------ the synthesis page

TEST_F(ControlsAliveTest, ASynthesisItemsComposeButtonOpensTheComposeDialogWhichCloses) {
    StartGame();
    // The count comes first, then the level: five Zorbits of level 1 are enough to compose,
    // whereas SetPopulation(1, 1) further down leaves one and the same button is refused.
    PlayerData::Instance().SetPopulation(5, 1);
    PlayerData::Instance().Coin = 100;
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle");
    engine::GameObject* list =
        At("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/sv/list/Viewport/Content");
    ASSERT_TRUE(list && list->childCount() > 0);
    engine::GameObject* first = list->GetChild(0);
    engine::GameObject* compose = first->Find("composeBtn");
    ASSERT_TRUE(compose && compose->activeInHierarchy()) << "the item has no compose button";
    Tap(*compose);
    ASSERT_TRUE(Panel("composePanel"));
    EXPECT_FALSE(Panel("openHechengPanel")) << "the compose button's tap went to the item too";
    Tap(std::string(kHintBox) + "composePanel/bg/closeBtn");
    StepFrame();
    EXPECT_FALSE(Panel("composePanel"));

    // One Zorbit of the level is not enough to compose.
    PlayerData::Instance().SetPopulation(1, 1);
    Tap(*compose);
    EXPECT_FALSE(Panel("composePanel"));
    // Compares the complete list of tips, so the refusal must give exactly this one and the
    // successful compose before it none.
    EXPECT_EQ(TipsShown(), (std::vector<std::string>{"当前佐比特不足"}));
}

TEST_F(ControlsAliveTest, TheSettingsDialogCloses) {
    StartGame();
    // Opened directly through UIManager with no callback and no arguments, so this test covers the
    // close button and not the way into the dialog.
    UIManager::Instance().OpenUI("SettingPanel", nullptr, {});
    StepFrame(2);
    ASSERT_TRUE(Panel("SettingPanel"));
    Tap(std::string(kNormal) + "SettingPanel/bg/closeBtn");
    StepFrame();
    EXPECT_FALSE(Panel("SettingPanel"));
}

// ------------------------------------------------------------------ the start screen header

TEST_F(ControlsAliveTest, TheGoldPlusLosesItsPadlockWhenTheMineOpensOnTheOpenScreen) {
    StartGame();
    const std::string add = "Dialog/DialogRoot/NormalUI/StartPanel/top/gold/goldAddBtn";
    ASSERT_TRUE(Panel("StartPanel"));
    // The padlock and the text are checked in opposite states before and after the unlock, which
    // shows that both paths name real objects.
    EXPECT_TRUE(Shown(add + "/lock"));
    EXPECT_FALSE(Shown(add + "/Text"));
    // Progress is raised before TryUnlock, and the assertion after it confirms that the mine did
    // open. StartPanel is not reopened in between, so the header has to change on the screen
    // already showing.
    PlayerData::Instance().MaxChapter = 2;
    PlayerData::Instance().NowMaxLevel = 6;
    DataManager::Instance().TryUnlock(FunctionType::mining);
    ASSERT_TRUE(DataManager::Instance().IsUnlocked(FunctionType::mining));
    StepFrame(2);
    EXPECT_FALSE(Shown(add + "/lock")) << "the padlock stays after the mine opened";
    EXPECT_TRUE(Shown(add + "/Text"));
    Tap(add);
    EXPECT_TRUE(Panel("getGoldPanel"));
}

// ------------------------------------------------------------------ the endless trial

TEST_F(ControlsAliveTest, TheEndlessUndoByAdvertPutsTheLevelStripBackWithTheBoss) {
    // Empties level 1 first, so that the five Zorbits of level 7 added next are not joined by any
    // of that level.
    PlayerData::Instance().SetPopulation(0, 1);
    PlayerData::Instance().AddPopulation(5, 7, false);  // attack 128: one shot kills level 1 only
    StartGame();
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle");
    Tap("Dialog/DialogRoot/NormalUI/StartPanel/middle/hechengPanel(Clone)/Image/stratBtn");
    ASSERT_TRUE(StepUntil([] { return Panel("MainPanel") != nullptr; }, 5));
    StepFrame(2);
    MainPanel* hud = Panel("MainPanel")->GetComponent<MainPanel>();
    ASSERT_TRUE(hud && hud->nowNodeText.Get());
    // D is pressed only if the level is still 1 a second after A. Stopping at the first win keeps
    // a second press from playing on, so the level is exactly 2 for the check below.
    for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::D}) {
        if (LevelEndlessData::Instance().level != 1) break;
        input->KeyPress(key);
        while (input->pendingFrames() > 0) StepFrame();
        StepSeconds(1);
    }
    ASSERT_EQ(LevelEndlessData::Instance().level, 2);
    EXPECT_EQ(hud->nowNodeText->text(), "2");

    ASSERT_TRUE(hud->HuituiBtn.Get() && hud->HuituiBtn->activeInHierarchy());
    Tap(*hud->HuituiBtn);
    ASSERT_TRUE(Panel("withdrawPanel"));
    Tap(std::string(kNormal) + "withdrawPanel/bg/AdBtn");
    // The undo is not expected at once: the test waits up to five seconds for the panel to close
    // before reading the level.
    ASSERT_TRUE(StepUntil([] { return !Panel("withdrawPanel"); }, 5));
    EXPECT_EQ(LevelEndlessData::Instance().level, 1);
    // The stored level and the strip's text are checked separately, since the number can go back
    // while the screen still shows 2.
    EXPECT_EQ(hud->nowNodeText->text(), "1") << "the strip stays on the undone level";
    // The undone level needs its boss on the field again, not just its number.
    ASSERT_FALSE(BattleManager::Instance().monsterList.empty());
}
