/*
 * Plays the "anim/samples/popup" controller on a small object tree and checks the scale, colours,
 * active flag and event calls it leaves behind. The fixture first registers the listener's methods
 * under the event names and loads the controller; MakeBubble then builds the tree, and StepSeconds
 * moves time on. Two tests bring their own JSON, for a missing track target and for a template.
 * The parameterised cases at the end play nothing: they hand damaged JSON to
 * AnimatorController::Parse and look for the culprit in its error text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"
#include "TweenFakeGraphic.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Color;
using engine::Vec2;

namespace {

// Receives the clip events on the bubble's root and counts them, so that a test can tell an event
// called twice from one called once.
class PopListener : public engine::Component {
public:
    int shown = 0;
    int hidden = 0;
    std::vector<int> blinks;
    // When set, the object is destroyed from inside the event call, while its own animator is
    // still busy playing the clip.
    bool destroyOnShown = false;

    void OnPopShown() {
        ++shown;
        if (destroyOnShown) engine::Destroy(gameObject());
    }
    void OnPopHidden() { ++hidden; }
    // The numbers are kept in order of arrival, which lets a test check the sequence as well as
    // the count.
    void OnBlink(int n) { blinks.push_back(n); }
};


}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clips name their events as text, and this ties each name to a method, so it has to
        // happen before a clip with events plays.
        engine::AnimationEvents::Register<PopListener>("OnPopShown", &PopListener::OnPopShown);
        engine::AnimationEvents::Register<PopListener>("OnPopHidden", &PopListener::OnPopHidden);
        engine::AnimationEvents::Register<PopListener>("OnBlink", &PopListener::OnBlink);
        controller = engine::Resources::Load<AnimatorController>("anim/samples/popup");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // controller.
        ASSERT_TRUE(controller) << logs().Dump();
    }

    // A bubble: graphic and listener on the root, an "Image" child with its own graphic.
    Animator* MakeBubble() {
        bubble = &Spawn("Bubble");
        graphic = bubble->AddComponent<FakeGraphic>();
        listener = bubble->AddComponent<PopListener>();
        auto& image = Spawn("Image", bubble);
        childGraphic = image.AddComponent<FakeGraphic>();
        // The animator comes last, when the graphics, the listener and the child it drives are
        // already there. SetController starts the default state at once, without a call to Play.
        auto* animator = bubble->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }

    Vec2 Scale() const { return bubble->transform().localScale(); }

    std::shared_ptr<const AnimatorController> controller;
    // The engine owns the object and its components; these plain pointers must not be used once
    // the bubble is destroyed.
    engine::GameObject* bubble = nullptr;
    FakeGraphic* graphic = nullptr;
    FakeGraphic* childGraphic = nullptr;
    PopListener* listener = nullptr;
};

TEST_F(AnimatorTest, EnablingStartsTheDefaultState) {
    Animator* animator = MakeBubble();
    EXPECT_EQ(animator->currentState(), "idle");
    // Neither this scale of 3 nor the 0 that popShow starts from may survive the switch off and
    // on: idle has to bring the scale back to 1.
    bubble->transform().SetLocalScale({3, 3});
    ASSERT_TRUE(animator->Play("popShow"));
    bubble->SetActive(false);
    bubble->SetActive(true);  // a pooled view shown again plays as new
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(Scale(), (Vec2{1, 1}));
}

TEST_F(AnimatorTest, PlayWritesTheFirstFrameAtOnceAndEndsExactlyOnTheLastKeys) {
    Animator* animator = MakeBubble();
    ASSERT_TRUE(animator->Play("popShow"));
    // No frame has been stepped yet, so Play itself wrote these values. Otherwise the bubble could
    // be drawn at full size before it starts to grow.
    EXPECT_EQ(Scale(), (Vec2{0, 0}));
    EXPECT_EQ(graphic->color.a, 0.0f);

    StepSeconds(0.1);
    EXPECT_GT(Scale().x, 0.0f);
    EXPECT_LT(Scale().x, 1.1f);
    EXPECT_EQ(listener->shown, 0);

    // Now 0.3 s in, past the end of popShow. The exact comparisons hold only if the last keys are
    // written as they are, not a value from just before the end.
    StepSeconds(0.2);
    EXPECT_EQ(listener->shown, 1);
    EXPECT_EQ(Scale(), (Vec2{1, 1}));
    EXPECT_EQ(graphic->color.a, 1.0f);
    EXPECT_EQ(animator->currentState(), "idle");  // popShow goes on to idle
    // A further second in idle must not call the event of the finished clip again.
    StepSeconds(1.0);
    EXPECT_EQ(listener->shown, 1);
}

TEST_F(AnimatorTest, ActiveTrackHidesTheObjectAndTheClipRestsOnItsLastFrame) {
    Animator* animator = MakeBubble();
    animator->Play("popHie");
    EXPECT_TRUE(animator->isPlaying());
    // The clip switches off the very object its animator sits on, yet the last scale and the event
    // must still arrive.
    StepSeconds(0.25);
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_EQ(listener->hidden, 1);
    EXPECT_EQ(Scale(), (Vec2{0, 0}));
    // Unlike popShow, this state does not go on to another, so it stays current while isPlaying
    // turns false.
    EXPECT_EQ(animator->currentState(), "popHie");
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, LoopingClipCallsItsEventsEveryLoopAndDrivesAChild) {
    Animator* animator = MakeBubble();
    animator->Play("blink");
    StepSeconds(0.3);
    EXPECT_NEAR(childGraphic->color.g, 0.84f, 1e-3f);  // a fifth of the way back from 0.8 to 1
    EXPECT_EQ(bubble->Find("Image")->transform().localPosition().y, 6.0f);  // a step key holds
    StepSeconds(0.75);  // to about 1.05 s: two loops and a bit
    // Each loop calls 1 and then 2; the third has only reached its first event.
    EXPECT_EQ(listener->blinks, (std::vector<int>{1, 2, 1, 2, 1}));
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectEndsThePlaySafely) {
    Animator* animator = MakeBubble();
    listener->destroyOnShown = true;
    animator->Play("popShow");
    StepSeconds(0.5);  // ASan watches the frames after the object is freed
    // The name can no longer be found, so the destruction asked for inside the event has been
    // carried out.
    EXPECT_EQ(engine::GameObject::FindGlobal("Bubble"), nullptr);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndLogged) {
    Animator* animator = MakeBubble();
    EXPECT_FALSE(animator->Play("nope"));
    // A refused Play leaves the running state as it was.
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_TRUE(logs().Contains("nope"));
}

TEST_F(AnimatorTest, MissingTrackTargetIsLoggedAndTheRestPlays) {
    std::string error;
    auto parsed = AnimatorController::Parse(nlohmann::json::parse(R"({
        "states": [ { "name": "a", "clip": { "length": 0.1, "tracks": [
            { "path": "Gone", "property": "scale", "keys": [ { "t": 0, "v": 2 } ] },
            { "path": "", "property": "fill", "keys": [ { "t": 0, "v": 0 }, { "t": 0.1, "v": 0.5 } ] } ] } } ] })"),
                                            "inline", error);
    ASSERT_TRUE(parsed) << error;
    // This replaces the sample controller that MakeBubble set. The JSON names no default state,
    // and its only state starts by itself.
    MakeBubble()->SetController(parsed);
    StepSeconds(0.2);
    EXPECT_TRUE(logs().Contains("\"Gone\" not found"));
    // An empty path means the animator's own object. The clip lasts 0.1 s, so after 0.2 s the fill
    // rests on its last key, 0.5, in spite of the lost track.
    EXPECT_EQ(graphic->fill, 0.5f);
}

TEST_F(AnimatorTest, TemplatesNameTheController) {
    auto tpl = engine::Template::Parse(
        R"({"name": "Bubble", "components": [{"type": "Animator", "controller": "anim/samples/popup", "speed": 2}]})",
        "inline");
    ASSERT_TRUE(tpl) << logs().Dump();
    engine::GameObject* made = engine::Instantiate(tpl);
    ASSERT_TRUE(made) << logs().Dump();
    auto* animator = made->GetComponent<Animator>();
    // The template alone is enough: the controller is loaded from its path and its default state
    // runs without SetController or Play.
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(animator->speed, 2.0f);
    EXPECT_TRUE(animator->HasState("popHie"));
}

// One damaged controller: the suffix for the test's name, the JSON, and a piece of text that the
// error must contain.
struct BadClip {
    const char* name;
    const char* json;
    const char* error;
};

class AnimatorParseTest : public ::testing::TestWithParam<BadClip> {};

TEST_P(AnimatorParseTest, DamagedControllerIsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(GetParam().json), "bad", error));
    // Only a fragment is looked for, so a message may be reworded as long as it still names the
    // culprit.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The lambda at the end turns each name into part of a test name, so names must be unique and hold
// only letters, digits or underscores. Fragments such as "b" keep their quotes because the bare
// letter would match almost any message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorParseTest,
    ::testing::Values(
        BadClip{"NoStates", R"({"defaultState": "a"})", "states"},
        BadClip{"UnknownProperty",
                R"({"states": [{"name": "a", "clip": {"tracks": [{"property": "wobble", "keys": []}]}}]})", "wobble"},
        BadClip{"UnknownEase",
                R"({"states": [{"name": "a", "clip": {"tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "ease": "Wiggly"}]}]}}]})",
                "Wiggly"},
        BadClip{"UnknownNext", R"({"states": [{"name": "a", "clip": {}, "next": "b"}]})", "\"b\""},
        BadClip{"UnknownDefault", R"({"defaultState": "z", "states": [{"name": "a", "clip": {}}]})", "\"z\""},
        BadClip{"MissingClipFile", R"({"states": [{"name": "a", "clip": "anim/none/such"}]})", "anim/none/such"},
        BadClip{"KeyWithoutValue", R"({"states": [{"name": "a", "clip": {"tracks": [{"property": "alpha", "keys": [{"t": 0}]}]}}]})",
                "\"v\""}),
    [](const auto& info) { return std::string(info.param.name); });
