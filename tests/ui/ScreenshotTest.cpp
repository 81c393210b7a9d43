// The framework's own screens drawn offscreen: a hint box over a dimmed screen with a tip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "ui/CommonMethodHints.h"
#include "ui/TipsManager.h"

namespace {

class HintBoxScreenshotTest : public UiFixture {
protected:
    HintBoxScreenshotTest() { offscreen = true; }
};

// The PNG goes to $ZORBITS_SCREENSHOT_DIR when set (else the test's own folder), for people
// to look at.
TEST_F(HintBoxScreenshotTest, TheBoxIsDrawnOverADimmedScreen) {
    CommonMethod::ShowHintBox("确定", "返回", "赛季结束", nullptr, nullptr, "请等待下一赛季开始", true, nullptr);
    TipsManager::Instance().ShowTip("获得12.3K金币");
    StepFrame(3);
    auto shot = Screenshot();
    if (!shot) GTEST_SKIP() << "no offscreen renderer in this build";
    ASSERT_EQ(shot->width(), 750);
    // The panel's light face at the centre, the dim layer at the edges.
    const engine::Pixel centre = shot->At(375, 640);
    EXPECT_GT(engine::PixelR(centre), 200);
    EXPECT_GT(engine::PixelG(centre), 200);
    const engine::Pixel corner = shot->At(20, 20);
    EXPECT_LT(engine::PixelR(corner), 80);
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    EXPECT_TRUE(shot->SavePng((dir && *dir ? std::filesystem::path(dir) : dataDir()) / "hint-box.png"));
}

}  // namespace
