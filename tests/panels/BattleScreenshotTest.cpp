// The battle screen drawn offscreen in a running chapter: every band of the screen carries
// something (HUD, boss and timer, board with its Zorbits, bottom bar).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleScreenFixture.h"
#include "data/BoardGrid.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/render/Texture.h"

namespace {

class BattleScreenshotTest : public BattleScreenFixture {
protected:
    BattleScreenshotTest() { offscreen = true; }

    // Share of the band's pixels that differ from its most common colour's first sample:
    // 0 for an empty (flat) band.
    static double Detail(const engine::Texture& shot, int top, int bottom) {
        const engine::Pixel base = shot.At(2, top);
        int differing = 0, total = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                ++total;
                differing += shot.At(x, y) != base ? 1 : 0;
            }
        return total ? static_cast<double>(differing) / total : 0.0;
    }
};

TEST_F(BattleScreenshotTest, TheRunningChapterFillsEveryBandOfTheBattleScreen) {
    BoardGrid formation{};
    formation[0][0] = 3;
    formation[1][2] = 5;
    formation[3][1] = 1;
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(formation));
    StartGame();
    Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
    StepSeconds(1.5);
    ASSERT_TRUE(Panel("MainPanel"));
    auto shot = Screenshot();
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    ASSERT_EQ(shot->width(), 750);
    ASSERT_EQ(shot->height(), 1334);
    struct Band {
        const char* what;
        int top, bottom;
    };
    for (const Band& band : {Band{"top bar and level counter", 0, 160}, Band{"boss, hit points and timer", 160, 560},
                             Band{"board", 600, 1240}, Band{"bottom bar", 1260, 1330}})
        EXPECT_GT(Detail(*shot, band.top, band.bottom), 0.02) << band.what;
    // A Zorbit tile sits in the top-left cell of the board (centre (135, 687) on screen).
    EXPECT_NE(shot->At(135, 687), shot->At(135, 600));
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "battle-screen.png"));
}

}  // namespace
