// Controls a player reaches on the shipped screens, each pressed, dragged or toggled as the
// player would, and what it must change checked in the game's state and the save store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "data/BoardGrid.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "ui/SoundManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LayoutCheck.h"

namespace {

constexpr const char* kFightPage = "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/";
constexpr const char* kChapterCard =
    "Dialog/DialogRoot/NormalUI/StartPanel/middle/FightPanel(Clone)/FightPanel/ChaperCom/ChaperCom_TF/ChapterNode(Clone)(Clone)";
constexpr const char* kHud = "Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/";
constexpr const char* kPause = "Dialog/UIRoot/HintBoxUI/PlayerSetPanel/";

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ControlsAliveTest : public BattleScreenFixture {
protected:
    engine::Rect ScreenRect(engine::GameObject& object) {
        engine::UiSystem::UpdateNow();
        return engine::RectLayout::ScreenRect(*object.rectTransform(), nullptr);
    }
    // A chapter battle with a full board of Zorbits, paused by the battle screen's settings
    // button.
    void PauseAFullBoard() {
        BoardGrid formation{};
        for (auto& row : formation)
            for (int& cell : row) cell = 1;
        SaveDataManager::SaveString(TowerEndlessData::kFormationKey, BoardGrids::ToJson(formation));
        StartGame();
        Tap(std::string(kChapterCard) + "/startBtn");
        StepFrame(2);
        ASSERT_TRUE(Panel("MainPanel"));
        Tap(std::string(kHud) + "topBar/Icon_Set_154");
        ASSERT_TRUE(Panel("PlayerSetPanel"));
    }
    // Drags from the centre of the object by `dy` screen pixels (up when positive) in `steps`.
    void DragOn(engine::GameObject& object, float dy, int steps) {
        const engine::Vec2 from = ScreenRect(object).center();
        input->Drag(from, {from.x, from.y + dy}, steps);
        while (input->pendingFrames() > 0) StepFrame();
        StepSeconds(0.5);
    }
};

}  // namespace

// ------------------------------------------------------------------ lists

// How a player moves a list: a slow drag, a flick (inertia carries it on), the mouse wheel.
enum class Gesture { Drag, Flick, Wheel };

class ListGestureTest : public ControlsAliveTest, public ::testing::WithParamInterface<Gesture> {
protected:
    void Move(engine::GameObject& list) {
        const engine::Vec2 at = ScreenRect(list).center();
        switch (GetParam()) {
            case Gesture::Drag: DragOn(list, 300.0f, 8); return;
            case Gesture::Flick: DragOn(list, 200.0f, 2); return;
            case Gesture::Wheel:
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
    ASSERT_GT(content->childCount(), 6u);
    engine::GameObject* last = content->GetChild(content->childCount() - 1);
    const engine::Rect view = ScreenRect(*list);
    ASSERT_LT(ScreenRect(*last).max().y, view.y) << "the last row starts out of sight";
    const float startY = ScreenRect(*content).y;
    Move(*list);
    EXPECT_GT(ScreenRect(*content).y, startY + 100.0f) << "one gesture moves the list";
    for (int i = 0; i < 20 && ScreenRect(*last).y < view.y; ++i) Move(*list);
    EXPECT_GE(ScreenRect(*last).y, view.y - 1.0f) << "the last row is reached";
}

INSTANTIATE_TEST_SUITE_P(Gestures, ListGestureTest, ::testing::Values(Gesture::Drag, Gesture::Flick, Gesture::Wheel),
                         [](const auto& info) {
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
    EXPECT_EQ(SaveDataManager::LoadInt(AudioPlayManager::kMusicSettingKey, 0), 1);
    EXPECT_FALSE(music->isPlaying()) << "the music plays on";
    Tap(std::string(kPause) + "frame/sound_Toggle");
    EXPECT_EQ(SaveDataManager::LoadInt(SoundManager::kSoundSettingKey, 0), 1);
    sounds.clear();
    Tap(std::string(kPause) + "frame/breakBtn");
    EXPECT_FALSE(Panel("PlayerSetPanel"));
    EXPECT_TRUE(sounds.empty()) << "effects sound on: " << sounds.front();

    // Opened again, the switches show what is stored, and switch back on.
    Tap(std::string(kHud) + "topBar/Icon_Set_154");
    ASSERT_TRUE(Panel("PlayerSetPanel"));
    Tap(std::string(kPause) + "frame/music_Toggle");
    EXPECT_EQ(SaveDataManager::LoadInt(AudioPlayManager::kMusicSettingKey, 1), 0);
    EXPECT_TRUE(music->isPlaying());
}

class PausePanelLookTest : public ControlsAliveTest {
protected:
    PausePanelLookTest() { offscreen = true; }
};

TEST_F(PausePanelLookTest, TheTowerRowsStayInTheirListClearOfTheSwitches) {
    PauseAFullBoard();
    auto shot = Screenshot();
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    if (const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR"); dir && *dir)
        shot->SavePng(std::filesystem::path(dir) / "pause-full-board.png");
    EXPECT_EQ(DescribeFindings("pause panel", CheckLayout(*Panel("PlayerSetPanel"))), "");

    // The rows past the list's end are reached by dragging the list, not drawn below it.
    engine::GameObject* list = At(std::string(kPause) + "frame/duqiPanel/dpsList");
    engine::GameObject* rows = list->Find("towerDpsRoot");
    ASSERT_EQ(rows->childCount(), 16u);
    engine::GameObject* last = rows->GetChild(15);
    for (const char* toggle : {"frame/music_Toggle", "frame/sound_Toggle"})
        EXPECT_FALSE(Overlap(ScreenRect(*list), ScreenRect(*At(std::string(kPause) + toggle)))) << toggle;
    for (int i = 0; i < 10 && ScreenRect(*last).y < ScreenRect(*list).y; ++i) DragOn(*list, 200.0f, 6);
    EXPECT_GE(ScreenRect(*last).y, ScreenRect(*list).y - 1.0f) << "the last tower's row is reached";
}
