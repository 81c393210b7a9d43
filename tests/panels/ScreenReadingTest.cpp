// The screens a player meets first, drawn offscreen as they are reached by taps, each checked
// by the layout check (nothing outside its frame, no text over text, readable contrast, no
// label under its own pictures, nothing under the notch). The PNGs go to
// $ZORBITS_SCREENSHOT_DIR (or the test's data folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "core/EventManager.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/RectLayout.h"
#include "support/LayoutCheck.h"

namespace {

constexpr const char* kStart = "Dialog/DialogRoot/NormalUI/StartPanel/";

class ScreenReadingTest : public BattleScreenFixture {
protected:
    ScreenReadingTest() { offscreen = true; }

    // Draws the frame, saves it under `name` and checks the panel as drawn.
    void Look(const char* name, std::string_view panel) {
        auto shot = Screenshot();
        if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
        const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
        EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / (std::string(name) + ".png")));
        engine::GameObject* root = Panel(panel);
        ASSERT_TRUE(root) << panel << " is not open for " << name;
        EXPECT_EQ(DescribeFindings(name, CheckLayout(*root)), "");
    }
};

TEST_F(ScreenReadingTest, StartScreenSignInAcademyBattleAndPausePanelReadCleanly) {
    StartGame();
    StepSeconds(0.5);
    Look("start-screen", "StartPanel");

    Tap(std::string(kStart) + "middle/FightPanel(Clone)/FightPanel/top/dayBtn");
    StepSeconds(0.5);
    Look("sign-in", "dayPanel");
    Tap(std::string(kNormal) + "dayPanel/bg/closeBtn");
    StepSeconds(0.5);
    EXPECT_FALSE(Panel("dayPanel"));

    Tap(std::string(kStart) + "bottom/toggle (1)");
    StepSeconds(0.5);
    ASSERT_TRUE(At(std::string(kStart) + "middle/xueYuanPanel(Clone)"));
    Look("academy", "StartPanel");

    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    Look("battle", "MainPanel");

    Tap(std::string(kNormal) + "MainPanel/ 界面功能/topBar/Icon_Set_154");
    StepSeconds(0.5);
    Look("pause-panel", "PlayerSetPanel");
}

class NotchedScreenTest : public ScreenReadingTest {
protected:
    static constexpr int kNotch = 88;
    NotchedScreenTest() { screenSize = {750, 1625}; }
};

TEST_F(NotchedScreenTest, TheStartScreensTopBarSitsBelowTheNotch) {
    engine::Settings::Set(engine::Screen::kNotchHeightSetting, std::to_string(kNotch));
    StartGame();
    StepSeconds(0.5);
    Look("start-screen-notch", "StartPanel");
    // The bar is pinned half the notch below the top; the check above found nothing of it
    // under the notch.
    engine::GameObject* bar = At(std::string(kStart) + "top");
    ASSERT_TRUE(bar && bar->rectTransform());
    const engine::Rect r = engine::RectLayout::ScreenRect(*bar->rectTransform(), nullptr);
    EXPECT_NEAR(screenSize.y - (r.y + r.height), kNotch / 2, 1.0f);
}

}  // namespace
