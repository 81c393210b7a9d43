// The overlay and its spotlights on the headless engine: the hole's geometry, presses that
// pass only inside the hole, the click-through button, the miss count and the step messages.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "core/EventManager.h"
#include "data/SaveDataManager.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tutorial/BaseTutorialNode.h"
#include "tutorial/SpotlightMasks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr const char* kGamePath = "Dialog/DialogRoot/NormalUI/GameScreen/target";

class Overlay : public TutorialFixture {
protected:
    // The base set-up runs first, since the panel is created through the tutorial manager it
    // provides. The assertion stops a test before it would dereference a null overlay.
    void SetUp() override {
        TutorialFixture::SetUp();
        tutorial().CreatePanel();
        ASSERT_NE(overlay(), nullptr);
    }
    // Usable only while the overlay stands: once it has been dropped, overlay() is null.
    UserGuidance& rect() { return *overlay()->rectMask.Get(); }
};

// No chain listens: taps on the overlay move no step.
class BareOverlay : public Overlay {
protected:
    void BeforeStart() override { SaveDataManager::SaveInt(SaveKeys::TutorialStep, 4000); }
};

class WideScreen : public BareOverlay {
protected:
    // Set in the constructor because gtest runs SetUp after it, so the size is known before the
    // base fixture starts.
    WideScreen() { screenSize = {1080, 1920}; }
};

}  // namespace

// The 100 × 50 target is drawn at 1.44 pixels per unit. Padding is added in pixels as a total for
// both sides, not per side: 100 × 1.44 + 20 = 164 wide and 50 × 1.44 + 20 = 92 high. Around the
// centre (540, 960) that puts the left edge at 540 − 82 = 458 and the bottom at 960 − 46 = 914.
TEST_F(WideScreen, HoleIsTheTargetScaledToPixelsPlusPaddingAndFiltersTouches) {
    engine::GameObject& target = Place(kGamePath, {0.0f, 0.0f}, {100.0f, 50.0f});
    StepFrame();
    const ScreenPoint3 c = rect().ShowMask(&target, 20.0f, 20.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(c.x, 540.0f);
    EXPECT_FLOAT_EQ(c.y, 960.0f);
    const UserGuidance::Hole h = rect().hole();
    EXPECT_NEAR(h.left, 458.0f, 1e-3);
    EXPECT_NEAR(h.bottom, 914.0f, 1e-3);
    EXPECT_NEAR(h.width, 164.0f, 1e-3);
    EXPECT_NEAR(h.height, 92.0f, 1e-3);
    const engine::Material* m = rect().back()->material();
    const engine::Float4 cull = m->GetVector("_MaskCull");
    // The shader vector ends with the far corner, not the size: 458 + 164 = 622 and 914 + 92 =
    // 1006.
    EXPECT_NEAR(cull.z, 622.0f, 1e-3);
    EXPECT_NEAR(cull.w, 1006.0f, 1e-3);
    EXPECT_EQ(m->GetFloat("_bNeedSet"), 1.0f);
    // The hole is half-open: its left and bottom edges let a touch through, while its right edge
    // already catches one.
    EXPECT_FALSE(rect().CatchesTouch({458.0f, 914.0f}));
    EXPECT_TRUE(rect().CatchesTouch({622.0f, 960.0f}));

    // A positive y offset moves the hole down, in unscaled pixels: 914 − 30 = 884, and the
    // returned centre moves with it from 960 to 930.
    const ScreenPoint3 moved = rect().ShowMask(&target, 20.0f, 20.0f, 0.0f, 30.0f);
    EXPECT_NEAR(rect().hole().bottom, 884.0f, 1e-3);
    EXPECT_FLOAT_EQ(moved.y, 930.0f);

    rect().OnMaskRectHide();
    EXPECT_FALSE(rect().gameObject()->activeSelf());
    EXPECT_EQ(m->GetFloat("_bNeedSet"), 0.0f);
    // With no target there is no hole, so even the middle of the screen is caught.
    rect().ShowMask(nullptr, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(rect().CatchesTouch({540.0f, 960.0f}));
}

TEST_F(BareOverlay, PressInsideTheHoleReachesTheGameAndOutsideIsCaught) {
    int clicks = 0;
    engine::GameObject& button = PlaceButton(kGamePath, {0.0f, 200.0f}, {200.0f, 100.0f}, &clicks);
    int other = 0;
    PlaceButton("Dialog/DialogRoot/NormalUI/GameScreen/other", {0.0f, -300.0f}, {200.0f, 100.0f}, &other);
    // A frame passes before the mask is shown, so the newly placed buttons are laid out when the
    // target is measured.
    StepFrame();
    overlay()->NextStepReset();
    rect().ShowMask(&button, 0.0f, 0.0f, 0.0f, 0.0f);
    // With no click mode set, the hole alone decides what passes: the lit button gets its press,
    // and the other, 500 units lower, does not.
    overlay()->SetClickType(ClickType::none);
    StepFrame();
    Tap(ScreenCenterOf(button));
    EXPECT_EQ(clicks, 1);
    Tap(ScreenCenterOf(*engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/GameScreen/other")));
    EXPECT_EQ(other, 0);
}

TEST_F(BareOverlay, ClickThroughButtonPassesThePressAndSixthMissDropsTheOverlay) {
    int clicks = 0;
    engine::GameObject& target = PlaceButton(kGamePath, {0.0f, 0.0f}, {100.0f, 40.0f}, &clicks);
    StepFrame();
    overlay()->NextStepReset();
    // Here the padding counts per side, unlike the spotlight's: 100 + 2 × 10 = 120 and 40 + 2 × 5
    // = 50.
    const auto size = overlay()->SetButton(&target, 10.0f, 5.0f);
    EXPECT_EQ(size[0], 120.0f);
    EXPECT_EQ(size[1], 50.0f);
    EXPECT_EQ(overlay()->clickType, ClickType::button);
    StepFrame();
    EXPECT_NEAR(ScreenCenterOf(*overlay()->btn.Get()).x, ScreenCenterOf(target).x, 0.5);
    EXPECT_NEAR(ScreenCenterOf(*overlay()->btn.Get()).y, ScreenCenterOf(target).y, 0.5);
    overlay()->ShowMask(0.0f, 0.0f, 0.0f, 0.5f);  // something to miss on
    // Set again after the mask, because a full-screen mask shown on its own makes taps continue
    // the step, as the next test shows.
    overlay()->SetClickType(ClickType::button);

    Tap(ScreenCenterOf(target));
    EXPECT_EQ(clicks, 1);
    // Five taps in the corner use up the allowance without reaching the target. The tap on the
    // button before them cost nothing, or the count would not end at exactly 0.
    for (int i = 0; i < 5; ++i) Tap({50.0f, 50.0f});
    EXPECT_EQ(overlay()->missTapsLeft, 0);
    EXPECT_EQ(clicks, 1);
    Tap(ScreenCenterOf(target));  // the sixth: dropped, and still passed on
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(BareOverlay, ClearFullScreenMaskContinuesOnEveryTap) {
    int continues = 0;
    auto conn = EventManager::Instance().AddListener(EventType::OnClickNextStep, [&] { ++continues; });
    overlay()->NextStepReset();
    // Zero opacity leaves nothing to see, yet the mask still takes taps anywhere and shows the
    // continue hint.
    overlay()->ShowMask(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(overlay()->continueHint.Get()->activeSelf());
    StepFrame();
    Tap({100.0f, 100.0f});
    Tap({600.0f, 1200.0f});
    EXPECT_EQ(continues, 2);
    // The listener refers to a local counter, so it is cut off before that counter goes out of
    // scope.
    conn.Disconnect();
}

// Uses the fixture with a running chain, since the message is picked by chain and step: chain 1 at
// step 3 turns on Step1/step3 and leaves its sibling step2 off.
TEST_F(Overlay, SmallStepShowsTheTemplateMessageOfTheChainAndStep) {
    engine::GameObject* box = overlay()->msg.Get()->gameObject()->parent();
    tutorial().node()->SetStep(3);
    Raise(static_cast<int>(EventType::TutorialSmallStep));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(overlay()->msg.Get()->text(), "滑动棋盘，相同的佐比特相遇就会合成");
    EXPECT_TRUE(overlay()->stepsRoot.Get()->Find("Step1/step3")->activeSelf());
    EXPECT_FALSE(overlay()->stepsRoot.Get()->Find("Step1/step2")->activeSelf());

    overlay()->NextStepReset();
    // After this reset and hide, the first small step keeps the box closed and the second opens it
    // again, so a hide holds back exactly one message.
    overlay()->HideMsg();
    Raise(static_cast<int>(EventType::TutorialSmallStep));
    EXPECT_FALSE(box->activeSelf());
    Raise(static_cast<int>(EventType::TutorialSmallStep));
    EXPECT_TRUE(box->activeSelf());

    // A step without a child hides every child and shows no message.
    overlay()->NextStepReset();
    tutorial().node()->SetStep(42);
    Raise(static_cast<int>(EventType::TutorialSmallStep));
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(BareOverlay, CircleWithoutInteractionLetsEveryTouchThrough) {
    int clicks = 0;
    engine::GameObject& target = PlaceButton(kGamePath, {0.0f, 0.0f}, {150.0f, 150.0f}, &clicks);
    StepFrame();
    overlay()->NextStepReset();
    Guide& guide = *overlay()->circleMask.Get();
    guide.SetInteractable(false);
    // The last offset is subtracted: a target centred on the origin gives a circle centre of y =
    // −30. The radius of 100 reaches the material unchanged.
    guide.Focus(&target, 100.0f, 0.0f, 30.0f);
    const engine::Float4 centre = guide.back.Get()->material()->GetVector("_Center");
    EXPECT_NEAR(centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(centre.y, -30.0f, 1e-3);
    EXPECT_EQ(guide.back.Get()->material()->GetFloat("_Silder"), 100.0f);
    StepFrame();
    Tap(ScreenCenterOf(target));
    EXPECT_EQ(clicks, 1);
    // Once interactable, the circle catches the same tap on the same target, so the count stays at
    // 1: unlike the rectangle's hole, the lit area does not let presses through.
    guide.SetInteractable(true);
    Tap(ScreenCenterOf(target));
    EXPECT_EQ(clicks, 1);
}
