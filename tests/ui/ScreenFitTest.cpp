// Screen fitting: the notch measurement, the canvas match and the fitted screen parts, on
// phone-shaped and tablet-shaped screens.
#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "core/Utils.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ScreenMatchManager.h"
#include "ui/screen/MatchScreenObject.h"

namespace {

using MatchScreen::MatchScreenObject;
using MatchScreen::MatchScreenObjectType;

class ScreenFitTest : public UiFixture {
protected:
    // `safeHeight` of the screen is safe, starting `bottomInset` above its bottom edge.
    void StartOn(engine::Vec2i size, std::optional<float> safeHeight = std::nullopt, float bottomInset = 0.0f) {
        screenSize = size;
        if (safeHeight)
            engine::Screen::SetSafeAreaOverride(engine::Rect{0, bottomInset, static_cast<float>(size.x), *safeHeight});
        else
            engine::Screen::SetSafeAreaOverride(std::nullopt);
        SaveDataManager::Flush();
        RestartUi();
    }
    static float Match(const char* root) {
        return engine::GameObject::FindGlobal(root)->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight();
    }
    // A screen part under a 750 × 1334 parent, fitted as if created now.
    engine::RectTransform& Part(MatchScreenObjectType type, engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject& parent = SpawnUI("Screen");
        parent.rectTransform()->SetSizeDelta({750, 1334});
        engine::GameObject& part = SpawnUI("Part", &parent);
        part.rectTransform()->SetAnchoredPosition(pos);
        part.rectTransform()->SetSizeDelta(size);
        // Fitted when it comes into existence, as a part built from a template is.
        part.SetActive(false);
        part.AddComponent<MatchScreenObject>()->type = type;
        part.SetActive(true);
        return *part.rectTransform();
    }
};

TEST_F(ScreenFitTest, TheUiRootsMatchWidthOnPhonesAndHeightOnTablets) {
    StartOn({1080, 1920});
    EXPECT_EQ(Match("Dialog/DialogRoot"), 0.0f);
    EXPECT_EQ(Match("Dialog/UIRoot"), 0.0f);
    StartOn({1536, 2048});
    EXPECT_EQ(Match("Dialog/DialogRoot"), 1.0f);
    EXPECT_EQ(Match("Dialog/UIRoot"), 1.0f);
    EXPECT_EQ(Utils::ScreenMatchFor(768, 1024), 1.0f);
    EXPECT_EQ(Utils::ScreenMatchFor(1080, 1920), 0.0f);
}

TEST_F(ScreenFitTest, FrameWorkMatchScreenSetsItsScaler) {
    StartOn({1536, 2048});
    engine::GameObject& canvas = SpawnUI("Canvas");
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<FrameWork::MatchScreen>();
    StepFrame();
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
}

TEST_F(ScreenFitTest, WithoutANotchZeroIsStoredAndMeasuredAgainNextTime) {
    StartOn({1080, 1920});
    EXPECT_EQ(ScreenMatchManager::Instance().NotchHeight(), 0);
    EXPECT_TRUE(SaveDataManager::HasKey("NotchHeight"));
    EXPECT_EQ(SaveDataManager::LoadInt("NotchHeight", -1), 0);
    EXPECT_TRUE(logs().Contains("刘海平尺寸：0"));
    EXPECT_TRUE(logs().Contains("屏幕高度1920"));
    // A stored 0 is measured again: this start has a notch, which is kept from now on.
    StartOn({1080, 1920}, 1839.0f);
    EXPECT_EQ(ScreenMatchManager::Instance().NotchHeight(), 81);
    EXPECT_EQ(SaveDataManager::LoadInt("NotchHeight", -1), 81);
    StartOn({1080, 1920}, 1900.0f);
    EXPECT_EQ(ScreenMatchManager::Instance().NotchHeight(), 81);
}

// A notch simulated once must not stay in the save when the screen has none any more.
TEST_F(ScreenFitTest, AStoredNotchGoesWhenTheScreenHasNoneAnyMore) {
    StartOn({1080, 1920}, 1839.0f);
    ASSERT_EQ(SaveDataManager::LoadInt("NotchHeight", -1), 81);
    StartOn({1080, 1920});
    EXPECT_EQ(ScreenMatchManager::Instance().NotchHeight(), 0);
    EXPECT_EQ(SaveDataManager::LoadInt("NotchHeight", -1), 0);
}

TEST_F(ScreenFitTest, ScreenPartsMoveByTheNotch) {
    StartOn({1080, 2340}, 2259.0f);
    ASSERT_EQ(ScreenMatchManager::Instance().NotchHeight(), 81);
    // Top: its top edge 40 units below the parent's top, height kept.
    engine::RectTransform& top = Part(MatchScreenObjectType::Top, {0, -100}, {750, 120});
    EXPECT_EQ(top.anchorMax().y, 1.0f);
    EXPECT_FLOAT_EQ(top.rect().height, 120.0f);
    const engine::Rect topRect = top.rect();
    const float topEdge = top.localPosition().y + topRect.y + topRect.height;
    EXPECT_FLOAT_EQ(topEdge, 1334.0f / 2 - 40.0f);
    // Bottom: the notch is cut from the top edge, so a bottom part only loses its x offset.
    engine::RectTransform& bottom = Part(MatchScreenObjectType::Bottom, {30, -500}, {750, 120});
    EXPECT_FLOAT_EQ(bottom.localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bottom.localPosition().y, -500.0f);
    // Middle: stretched vertically, centred horizontally.
    engine::RectTransform& middle = Part(MatchScreenObjectType::Middle, {0, 0}, {600, 800});
    EXPECT_EQ(middle.anchorMin(), (engine::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(middle.anchorMax(), (engine::Vec2{0.5f, 1.0f}));
    engine::RectTransform& sub = Part(MatchScreenObjectType::MiddleSubWindow, {0, 0}, {600, 800});
    EXPECT_EQ(sub.anchorMin(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(sub.anchorMax(), (engine::Vec2{1.0f, 1.0f}));
}

TEST_F(ScreenFitTest, WithoutANotchTopPartsArePinnedToTheVeryTop) {
    StartOn({1080, 1920});
    engine::RectTransform& top = Part(MatchScreenObjectType::Top, {0, -300}, {750, 120});
    const float topEdge = top.localPosition().y + top.rect().y + top.rect().height;
    EXPECT_FLOAT_EQ(topEdge, 1334.0f / 2);
    engine::RectTransform& bottom = Part(MatchScreenObjectType::Bottom, {30, -500}, {750, 120});
    EXPECT_FLOAT_EQ(bottom.localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bottom.localPosition().y, -500.0f);
}

TEST_F(ScreenFitTest, BottomPartsRiseByTheInsetBelowTheSafeArea) {
    // A notch of 88 at the top and a home indicator of 34 at the bottom.
    StartOn({1125, 2436}, 2436.0f - 88.0f - 34.0f, 34.0f);
    ASSERT_EQ(ScreenMatchManager::Instance().NotchHeight(), 122);
    engine::RectTransform& bottom = Part(MatchScreenObjectType::Bottom, {30, -607}, {750, 120});
    EXPECT_FLOAT_EQ(bottom.localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bottom.localPosition().y, -607.0f + 34.0f);
    // Its lower edge stays on the screen.
    EXPECT_GE(bottom.localPosition().y + bottom.rect().y, -1334.0f / 2);
}

TEST_F(ScreenFitTest, ScalingYTakesTheLongScreenBranchFromTwiceAsHighAsWide) {
    const struct {
        engine::Vec2i screen;
        float expectedDrop;  // for an object 100 high on a screen without a notch
    } cases[] = {
        {{1080, 2160}, 0.0f},                                  // r = 1: half the notch (0)
        {{1080, 2159}, 0.25f * (1.0f - (2159.0f / 1080.0f - 1.0f)) * 100.0f},
        {{1080, 1920}, 0.25f * (1.0f - (1920.0f / 1080.0f - 1.0f)) * 100.0f},
        {{1536, 2048}, 0.25f * (1.0f - (2048.0f / 1536.0f - 1.0f)) * 100.0f},
    };
    for (const auto& c : cases) {
        StartOn(c.screen);
        engine::GameObject& o = SpawnUI("Logo", &SpawnUI("Screen"));
        o.rectTransform()->SetSizeDelta({200, 100});
        o.rectTransform()->SetAnchoredPosition({0, 300});
        o.AddComponent<ScalingY>();
        EXPECT_NEAR(300.0f - o.transform().localPosition().y, c.expectedDrop, 1e-3) << c.screen.x << "x" << c.screen.y;
    }
    EXPECT_TRUE(logs().Contains("v = "));
}

TEST_F(ScreenFitTest, MatchSaveAreaCoversTheSafeArea) {
    StartOn({1080, 2340}, 2259.0f);
    engine::GameObject& area = SpawnUI("Safe");
    area.AddComponent<MatchSaveArea>();
    StepFrame();
    EXPECT_EQ(area.rectTransform()->anchorMin(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(area.rectTransform()->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(area.rectTransform()->anchorMax().y, 2259.0f / 2340.0f);
}

}  // namespace
