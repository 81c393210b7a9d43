// The start screen, a battle and the workshop drawn with the icon set and again as a machine
// without it draws them: the pictures differ (the set is really drawn), and both read cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "WorkshopFixture.h"
#include "core/EventManager.h"
#include "engine/render/Texture.h"
#include "support/IconSetSwitch.h"
#include "support/LayoutCheck.h"

namespace {

// A few icons on a screen change a few percent of its pixels; identical frames change none.
constexpr long kIconPixels = 750 * 1334 / 100;

void Save(const engine::Texture& shot, const std::string& name, const std::filesystem::path& fallback) {
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    shot.SavePng((dir && *dir ? std::filesystem::path(dir) : fallback) / (name + ".png"));
}

class IconScreensTest : public BattleScreenFixture {
protected:
    IconScreensTest() { offscreen = true; }
    void TearDown() override {
        UseIconSet(true);
        BattleScreenFixture::TearDown();
    }

    // The panel drawn with the set, then without it: the frames differ and both read cleanly.
    // A still screen drawn with the set again looks as it did at first.
    void CompareWithoutTheSet(const std::string& name, std::string_view panel, bool still) {
        ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
        StepFrame(1);
        auto with = Screenshot();
        ASSERT_TRUE(with);
        ASSERT_TRUE(Panel(panel)) << panel;
        EXPECT_EQ(DescribeFindings(name, CheckLayout(*Panel(panel))), "");
        UseIconSet(false);
        StepFrame(1);
        auto without = Screenshot();
        ASSERT_TRUE(without);
        EXPECT_EQ(DescribeFindings(name + "-without-icons", CheckLayout(*Panel(panel))), "");
        Save(*with, name + "-icons", dataDir());
        Save(*without, name + "-without-icons", dataDir());
        EXPECT_GT(DifferingPixels(*with, *without), kIconPixels) << name << " looks the same without the set";
        if (!still) return;
        UseIconSet(true);
        StepFrame(1);
        auto again = Screenshot();
        EXPECT_EQ(DifferingPixels(*with, *again), 0) << "the set back, " << name << " is drawn as before";
    }
};

TEST_F(IconScreensTest, TheStartScreenDrawsTheSet) {
    StartGame();
    StepSeconds(0.5);
    CompareWithoutTheSet("start-screen", "StartPanel", true);
}

TEST_F(IconScreensTest, ABattleDrawsTheSet) {
    StartGame();
    StepSeconds(0.5);
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    CompareWithoutTheSet("battle", "MainPanel", false);
}

class WorkshopIconsTest : public WorkshopShots {
protected:
    void TearDown() override {
        UseIconSet(true);
        WorkshopShots::TearDown();
    }
};

TEST_F(WorkshopIconsTest, TheWorkshopDrawsTheSet) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    OpenWorkshop();
    ExpectDrawn("workshop-icons", kPage);
    auto with = Screenshot();
    ASSERT_TRUE(with);
    UseIconSet(false);
    ExpectDrawn("workshop-without-icons", kPage);
    auto without = Screenshot();
    ASSERT_TRUE(without);
    EXPECT_GT(DifferingPixels(*with, *without), kIconPixels);
    Save(*with, "workshop-icons", dataDir());
    Save(*without, "workshop-without-icons", dataDir());
}

}  // namespace
