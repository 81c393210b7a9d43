// Hit testing and pointer events: the topmost object takes the touch, objects that do not
// take touches let it through, and the event system's press, click, drag and touch rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/input/Input.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

class HitTest : public ScreenFixture {
protected:
    // A button (below) and a cover image (above) over the same 200 x 200 square.
    void SetUp() override {
        ScreenFixture::SetUp();
        canvas = &MakeCanvas();
        button = &MakeImage("Button", *canvas, {0, 0}, {200, 200}, Color{0, 1, 0, 1});
        auto* b = button->AddComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
        cover = &MakeImage("Cover", *canvas, {0, 0}, {200, 200}, Color{1, 0, 0, 1});
        StepFrame();
    }
    Vec2 centre() const { return ScreenCenterOf(*button); }

    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
    GameObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(HitTest, TopmostObjectTakesTheTap) {
    const auto hits = EventSystem::current()->RaycastAll(centre());
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), cover);
    EXPECT_EQ(hits[1].object(), button);
    Tap(centre());
    EXPECT_EQ(clicks, 0) << "the cover is above the button";
    // Moving the button last among its siblings draws it, and hits it, first.
    button->SetAsLastSibling();
    Tap(centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, CoverThatIsNoRaycastTargetLetsTheTapThrough) {
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    Tap(centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::current()->RaycastAll(centre()).front().object(), button);
}

TEST_F(HitTest, HitFilterDecidesPointByPoint) {
    // The cover takes touches only on its right half.
    const float midX = centre().x;
    cover->GetComponent<Image>()->SetHitFilter([midX](Vec2 p, const Camera*) { return p.x >= midX; });
    Tap(centre() + Vec2{-50, 0});
    EXPECT_EQ(clicks, 1) << "the left half of the cover lets the tap through";
    Tap(centre() + Vec2{50, 0});
    EXPECT_EQ(clicks, 1) << "the right half catches it";
}

TEST_F(HitTest, CanvasGroupThatBlocksNothingLetsTapsThrough) {
    auto* group = cover->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap(centre());
    EXPECT_EQ(clicks, 1);
    group->SetBlocksRaycasts(true);
    Tap(centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, NonInteractableGroupStopsTheButton) {
    Destroy(cover);
    StepFrame();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(centre());
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap(centre());
    EXPECT_EQ(clicks, 1);
}

// Notes each time the pointer comes over its object.
class EnterCounter : public Component, public IPointerEnterHandler {
public:
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    int enters = 0;
};

// A pointer resting over the cover, when the UI changes under it without the pointer moving,
// comes over the button in the next frame: the event system casts again after any change.
TEST_F(HitTest, ARestingPointerFollowsWhatChangesUnderIt) {
    struct Case {
        const char* change;
        std::function<void(GameObject& cover, GameObject& button)> apply;
    };
    const Case cases[] = {
        {"the cover stops taking touches", [](GameObject& c, GameObject&) { c.GetComponent<Image>()->SetRaycastTarget(false); }},
        {"a hit filter refuses the point", [](GameObject& c, GameObject&) { c.GetComponent<Image>()->SetHitFilter([](Vec2, const Camera*) { return false; }); }},
        {"the cover's group blocks nothing", [](GameObject& c, GameObject&) { c.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"the cover is hidden", [](GameObject& c, GameObject&) { c.SetActive(false); }},
        {"the cover moves away", [](GameObject& c, GameObject&) { c.rectTransform()->SetAnchoredPosition({300, 0}); }},
        {"the cover's image is disabled", [](GameObject& c, GameObject&) { c.GetComponent<Image>()->SetEnabled(false); }},
        {"the button comes to the front", [](GameObject&, GameObject& b) { b.SetAsLastSibling(); }},
        {"the cover is destroyed", [](GameObject& c, GameObject&) { Destroy(&c); }},
    };
    Destroy(cover);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& top = MakeImage("Cover", *canvas, {0, 0}, {200, 200}, Color{1, 0, 0, 1});
        const Ref<GameObject> kept(&top);
        auto* counter = button->GetComponent<EnterCounter>() ? button->GetComponent<EnterCounter>() : button->AddComponent<EnterCounter>();
        input().MoveTo(centre());
        StepFrame(3);
        counter->enters = 0;
        EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
        c.apply(top, *button);
        StepFrame(2);
        EXPECT_EQ(counter->enters, 1) << "the pointer did not come over the button";
        input().MoveTo({5, 5});
        StepFrame();
        if (GameObject* left = kept.Get()) Destroy(left);
        StepFrame();
    }
}

// A cover carried away by an object above it that takes no touches itself: the holder's move
// is a move of what lies below it, and the resting pointer comes over the button.
TEST_F(HitTest, ARestingPointerFollowsACoverCarriedAwayByItsHolder) {
    Destroy(cover);
    GameObject& holder = *GameObject::CreateUI("Holder", canvas);
    holder.rectTransform()->SetAnchoredPosition({1, 0});  // looked at while nothing below it took touches
    StepFrame();
    holder.rectTransform()->SetAnchoredPosition({0, 0});
    MakeImage("Cover", holder, {0, 0}, {200, 200}, Color{1, 0, 0, 1});
    auto* counter = button->AddComponent<EnterCounter>();
    input().MoveTo(centre());
    StepFrame(3);
    ASSERT_EQ(counter->enters, 0) << "the cover was not over the button";
    holder.rectTransform()->SetAnchoredPosition({300, 0});
    StepFrame(2);
    EXPECT_EQ(counter->enters, 1) << "the pointer did not come over the button";
}

// Pictures that take no touches (a shot, a damage number) move, switch and change colour
// without a new cast for a resting pointer; once one takes touches, its moves ask for one.
TEST_F(HitTest, OnlyWhatTakesTouchesMovesWhereTheyLand) {
    GameObject& shot = MakeImage("Shot", *canvas, {50, 50}, {20, 20}, Color{1, 1, 0, 1});
    shot.GetComponent<Image>()->SetRaycastTarget(false);
    StepFrame();
    const std::uint64_t touches = PictureChanges::TouchCount(), picture = PictureChanges::Count();
    shot.rectTransform()->SetAnchoredPosition({60, 50});
    shot.SetActive(false);
    shot.SetActive(true);
    shot.GetComponent<Image>()->SetColor(Color{1, 0, 1, 1});
    EXPECT_GT(PictureChanges::Count(), picture) << "the picture's changes were not noted";
    EXPECT_EQ(PictureChanges::TouchCount(), touches) << "a picture that takes no touches moved where they land";
    shot.GetComponent<Image>()->SetRaycastTarget(true);
    const std::uint64_t taking = PictureChanges::TouchCount();
    EXPECT_GT(taking, touches);
    shot.rectTransform()->SetAnchoredPosition({70, 50});
    EXPECT_GT(PictureChanges::TouchCount(), taking) << "a picture that takes touches moved without it being noted";
    const std::uint64_t moved = PictureChanges::TouchCount();
    shot.SetActive(false);
    EXPECT_GT(PictureChanges::TouchCount(), moved) << "a picture that takes touches was hidden without it being noted";
}

// A button resting under a group that forbids touches shows its disabled tint, and its
// normal one once the group allows them again, without a touch or a frame of its own.
TEST_F(HitTest, AButtonsTintFollowsTheGroupsAboveIt) {
    Destroy(cover);
    StepFrame();
    auto* b = button->GetComponent<Button>();
    auto* image = button->GetComponent<Image>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    StepFrame(2);
    EXPECT_EQ(image->tint(), b->colors().normalColor);
    group->SetInteractable(false);
    StepFrame();
    EXPECT_EQ(image->tint(), b->colors().disabledColor);
    group->SetInteractable(true);
    StepFrame();
    EXPECT_EQ(image->tint(), b->colors().normalColor);
    group->SetEnabled(false);
    StepFrame();
    EXPECT_EQ(image->tint(), b->colors().normalColor);
    ColorBlock colors = b->colors();
    colors.normalColor = Color{0.5f, 0.5f, 0.5f, 1};
    b->SetColors(colors);
    StepFrame();
    EXPECT_EQ(image->tint(), colors.normalColor) << "new colours are shown";
}

TEST_F(HitTest, UpperDialogCanvasIsAboveTheLowerOneWhateverTheOrderOfCreation) {
    // Built as the game's scene is: "Dialog" with "DialogRoot" and "UIRoot" canvases.
    Destroy(canvas);
    StepFrame();
    GameObject& dialog = Spawn("Dialog");
    GameObject& uiRoot = MakeCanvas("UIRoot", 0, &dialog);
    GameObject& dialogRoot = MakeCanvas("DialogRoot", 0, &dialog);
    uiRoot.GetComponent<Canvas>()->SetSortingOrder(10);
    GameObject& lower = MakeImage("Panel", dialogRoot, {0, 0}, {300, 300});
    GameObject& upper = MakeImage("Hint", uiRoot, {0, 0}, {100, 100});
    StepFrame();
    const auto hits = EventSystem::current()->RaycastAll(ScreenCenterOf(upper));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), &upper);
    EXPECT_EQ(hits[1].object(), &lower);
}

TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    Destroy(cover);
    StepFrame();
    // Pressed on the button, released outside it: no click.
    input().Press(centre());
    input().MoveTo(centre() + Vec2{400, 0});
    input().Release();
    PlayInput();
    EXPECT_EQ(clicks, 0);
    Tap(centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, DragOfAScrollViewCancelsTheClickOfAButtonInIt) {
    Destroy(cover);
    StepFrame();
    // The button sits in a scroll view: a drag that starts on it scrolls instead.
    GameObject& view = MakeImage("View", *canvas, {0, 0}, {600, 600});
    view.AddComponent<ScrollRect>()->SetContent(button);
    button->SetParent(&view);
    StepFrame();
    Drag(centre(), centre() + Vec2{0, 60}, 6);
    EXPECT_EQ(clicks, 0);
    Tap(ScreenCenterOf(*button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, SendClickReachesOnlyTheChosenObject) {
    // A child without a click handler: a click sent to it does not bubble up to the button.
    GameObject& child = MakeImage("Label", *button, {0, 0}, {50, 50});
    EXPECT_FALSE(EventSystem::current()->SendClick(&child));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::current()->SendClick(button));
    EXPECT_EQ(clicks, 1);
    // A real tap on the child does bubble to the button.
    child.SetAsLastSibling();
    Destroy(cover);
    StepFrame();
    Tap(ScreenCenterOf(child));
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTest, HeldMouseButtonCountsAsOneTouchAndPointerOverUi) {
    EXPECT_EQ(Input::touchCount(), 0);
    input().Press(centre());
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    input().MoveTo({5, 5});
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject()) << "the corner holds no UI";
    input().Release();
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    StepFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(HitTest, ScreenTouchesAreSeparatePointers) {
    Destroy(cover);
    StepFrame();
    input().TouchBegin(3, centre());
    input().TouchEnd(3);
    PlayInput();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3)) << "a lifted finger is over nothing";
}

}  // namespace

namespace {

TEST_F(HitTest, RectMaskClipsHitsToItsRect) {
    Destroy(cover);
    StepFrame();
    // A 100 x 100 viewport over the button's centre: only that part of the button is hit.
    GameObject& view = MakeImage("View", *canvas, {0, 0}, {100, 100});
    view.GetComponent<Image>()->SetRaycastTarget(false);
    view.AddComponent<RectMask>();
    button->SetParent(&view);
    StepFrame();
    Tap(centre() + Vec2{80, 0});
    EXPECT_EQ(clicks, 0) << "outside the mask";
    Tap(centre() + Vec2{30, 0});
    EXPECT_EQ(clicks, 1);
}

class UiCameraTest : public ScreenFixture {
public:
    UiCameraTest() { screenSize = {1080, 1920}; }
};

TEST_F(UiCameraTest, CameraCanvasConvertsWorldAndScreenPoints) {
    GameObject& dialog = Spawn("Dialog");
    GameObject& cameraObject = Spawn("UICamera", &dialog);
    cameraObject.transform().SetPosition({-300, 40});  // the view is centred on the camera
    auto* camera = cameraObject.AddComponent<Camera>();
    GameObject& canvas = MakeCanvas("UIRoot", 0, &dialog);
    auto* cv = canvas.GetComponent<Canvas>();
    cv->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cv->SetWorldCamera(camera);
    GameObject& target = MakeImage("target", canvas, {0, 0}, {100, 50});
    StepFrame();
    // The canvas centre is the screen centre, whatever the camera's world position.
    const Vec2 s = RectLayout::WorldToScreenPoint(camera, target.transform().position());
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f, 1e-3f);
    // 1080 / 750 = 1.44 screen pixels per canvas unit.
    Vec2 local;
    RectLayout::ScreenPointToLocalPointInRectangle(*target.rectTransform(), {540 + 72, 960 - 36}, camera, local);
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, -25.0f, 1e-3f);
    EXPECT_TRUE(RectLayout::RectangleContainsScreenPoint(*target.rectTransform(), {540 + 71, 960}, camera));
    EXPECT_FALSE(RectLayout::RectangleContainsScreenPoint(*target.rectTransform(), {540 + 73, 960}, camera));
    // Hit testing goes through the same camera.
    const auto hits = EventSystem::current()->RaycastAll({540 + 70, 960});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object(), &target);
}

}  // namespace
