// The first-launch intro: opened by name, its cues, and the tap that ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "startup/startAnimePanel.h"
#include "support/ShownPictures.h"
#include "ui/UIManager.h"
#include "ui/sound/AudioPlayManager.h"

namespace {

// OpenUI takes the bare panel name, while scene lookups and taps take this full path, where the
// opened panel hangs under the normal layer.
constexpr const char* kPanel = "Dialog/DialogRoot/NormalUI/startAnimePanel";

class StartAnimePanelTest : public UiFixture {
protected:
    // FirstGame starts at 1 in each test, so a 0 read later can only have been written by the
    // panel.
    void SetUp() override {
        UiFixture::SetUp();
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 1);
    }

    // An object that is still found but already marked destroyed counts as closed.
    bool Open() const { return engine::GameObject::FindGlobal(kPanel) != nullptr && !engine::GameObject::FindGlobal(kPanel)->IsDestroyed(); }
};

TEST_F(StartAnimePanelTest, TheTapAfterTheIntroRunsTheCallbackStoresFirstGameZeroAndCloses) {
    int called = 0;
    // The callback overwrites -1 with the stored value, so the check for 1 below also proves that
    // the key was read while the callback ran.
    int firstGameSeenByCallback = -1;
    engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel", [&] {
        ++called;
        firstGameSeenByCallback = SaveDataManager::LoadInt(SaveKeys::FirstGame, -1);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<startAnimePanel>(), nullptr);
    EXPECT_TRUE(AudioPlayManager::IsSoundClose()) << "the intro plays without music";

    // A tap before the intro has finished does nothing.
    Tap(std::string(kPanel) + "/touchBtn");
    EXPECT_EQ(called, 0);

    // Eight steps of 0.3 add up to 2.4, enough for both cues to sound and for the panel to start
    // accepting the tap.
    for (int i = 0; i < 8; ++i) StepFrameWith(0.3);
    // The whole list is compared, so a cue missing, doubled or out of order fails as well.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"叹号", "心1"}));

    Tap(std::string(kPanel) + "/touchBtn");
    StepFrame();
    EXPECT_EQ(called, 1);
    // The callback runs before the key is written.
    EXPECT_EQ(firstGameSeenByCallback, 1);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::FirstGame, -1), 0);
    EXPECT_FALSE(AudioPlayManager::IsSoundClose());
    EXPECT_FALSE(Open());
}

// The intro tells its story over the game's own pictures: a battle's sky, the monster that
// comes and the Zorbits that meet it.
TEST_F(StartAnimePanelTest, TheIntroShowsTheGamesOwnPictures) {
    engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel", [] {});
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 8; ++i) StepFrameWith(0.3);
    const auto pictures = ShownPictures(*panel);
    EXPECT_GE(CountPictures(pictures, "image/bg/"), 1);
    EXPECT_EQ(CountPictures(pictures, "image/monster/"), 1);
    EXPECT_GE(CountPictures(pictures, "image/tower/"), 3);
}

TEST_F(StartAnimePanelTest, ClosingBeforeTheCuesCancelsThem) {
    engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel");
    ASSERT_NE(panel, nullptr);
    // A tap this early would be ignored, as the first test shows, so the closing method is called
    // directly.
    panel->GetComponent<startAnimePanel>()->touchOvre();
    for (int i = 0; i < 8; ++i) StepFrameWith(0.3);
    EXPECT_TRUE(SoundNames().empty());
    // Cutting the intro short still stores 0, so it counts as seen.
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::FirstGame, -1), 0);
    EXPECT_FALSE(Open());
}

// However tall the notch, the intro's texts lie below it, in the safe area.
TEST_F(StartAnimePanelTest, TheIntroFitsBelowTheNotch) {
    for (int notch : {0, 81, 300, 450}) {
        SCOPED_TRACE("notch " + std::to_string(notch));
        // The notch is set before the panel opens, so the panel is built and laid out with this
        // height.
        engine::Settings::Set(engine::Settings::kNotchHeight, std::to_string(notch));
        engine::GameObject* panel = UIManager::Instance().OpenUI("startAnimePanel");
        ASSERT_NE(panel, nullptr);
        StepFrame(2);
        // The layout is brought up to date before any rectangle is measured.
        engine::UiSystem::UpdateNow();
        const engine::Rect safe = engine::Screen::safeArea();
        // The screen is 1334 high here: a notch of 81 leaves 1253, and one of 450 leaves 884.
        ASSERT_EQ(static_cast<int>(safe.height), 1334 - notch);
        for (const char* part : {"title", "story", "touchHint"}) {
            SCOPED_TRACE(part);
            // Wherever the template puts the part.
            engine::GameObject* o = panel->Find(std::string("safeArea/") + part);
            if (!o) o = panel->Find(part);
            ASSERT_NE(o, nullptr);
            const engine::Rect r = engine::RectLayout::ScreenRect(*o->rectTransform(), nullptr);
            // Half a unit of slack at both edges absorbs float rounding.
            EXPECT_GE(r.y, safe.y - 0.5f);
            EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f);
        }
        panel->GetComponent<startAnimePanel>()->touchOvre();
        StepFrame(2);
        // A panel left open would be handed out again by the next OpenUI, and the next notch
        // height would not get a fresh one.
        ASSERT_FALSE(Open());
    }
}

}  // namespace
