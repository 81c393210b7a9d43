/*
 * Runs tweens through the engine's own frame loop and reads the results back from transforms, a
 * FakeGraphic or plain floats. Tests create tweens with the Tweens functions, advance time with
 * StepFrame, StepSeconds or RunOut, then check values, callbacks and whether the handle is still
 * active. A tween writes to its target only as frames pass, except where a kill asks it to
 * complete, so the order of stepping, destroying and checking matters throughout. Many lambdas
 * capture locals by reference, so those locals must outlive the frames in which the tween can
 * still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "support/EngineFixture.h"
#include "TweenFakeGraphic.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec2;

class TweenTest : public EngineFixture {
protected:
    // One test sets the time scale to 0. It goes back to 1 before the base fixture shuts down, so
    // that scaled tweens in a later test do not stand still.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // Steps frames until the tween is over; fails the test if it never ends.
    int RunOut(const TweenHandle& tween, int maxFrames = 1000) {
        // The handle is checked before each step, so a tween that is already over costs no frames
        // and gives 0. At the cap the failure is not fatal: the caller carries on and gets
        // maxFrames back.
        int frames = 0;
        while (tween.IsActive() && frames < maxFrames) {
            StepFrame();
            ++frames;
        }
        EXPECT_FALSE(tween.IsActive()) << "tween still running after " << maxFrames << " frames";
        return frames;
    }

    // Returns a copy, so a position saved earlier can be compared with a later one after the
    // object has moved.
    Vec2 Pos(engine::GameObject& o) { return o.transform().localPosition(); }
};

// ----- end values -----

struct EndCase {
    const char* name;
    Ease ease;
    float duration;
};

// WithParamInterface is mixed in, not TestWithParam, because TweenTest already brings the gtest
// base class and a second one would be ambiguous.
class TweenEndValueTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

// Values that float arithmetic cannot reach by interpolation (0.1 + (0.7 - 0.1) * 1 is not
// 0.7f), on curves that overshoot or only creep up to their end.
TEST_P(TweenEndValueTest, EveryKindEndsExactlyOnItsEndValue) {
    const EndCase c = GetParam();
    auto& object = Spawn("Target");
    object.transform().SetLocalPosition({0.1f, -0.3f});
    object.transform().SetLocalScale({0.3f, 0.3f});
    auto* graphic = object.AddComponent<FakeGraphic>();
    graphic->color = {0.1f, 0.2f, 0.3f, 0.4f};
    graphic->fill = 0.1f;
    // Read and written by the FloatTo lambdas through a reference, so that tween has to be over
    // before this test returns.
    float value = 0.1f;

    std::vector<TweenHandle> tweens = {
        Tweens::MoveLocalX(&object, 0.7f, c.duration).SetEase(c.ease),
        Tweens::MoveLocalY(&object, 123.456f, c.duration).SetEase(c.ease),
        Tweens::ScaleTo(&object, Vec2{0.7f, 1.9f}, c.duration).SetEase(c.ease),
        Tweens::RotateTo(&object, -33.3f, c.duration).SetEase(c.ease),
        Tweens::ColorTo(graphic, Color{0.7f, 0.9f, 0.11f, 1.0f}, c.duration).SetEase(c.ease),
        Tweens::FillTo(graphic, 0.7f, c.duration).SetEase(c.ease),
        Tweens::FloatTo(&object, [&] { return value; }, [&](float v) { value = v; }, 0.7f, c.duration).SetEase(c.ease),
    };
    // Two frames are fewer than even the 0.1 s case needs. The check after them catches a tween
    // that never moves x before its end.
    StepFrame(2);
    EXPECT_NE(Pos(object).x, 0.1f) << "the tween should be under way";
    // All the tweens share one duration and advance in the same frames, so waiting for the first
    // one brings the others along too.
    for (const auto& t : tweens) RunOut(t);

    // EXPECT_EQ is deliberate from here on: EXPECT_FLOAT_EQ or EXPECT_NEAR would accept a result
    // that is off by a rounding step, which is the error this test looks for.
    EXPECT_EQ(Pos(object).x, 0.7f);
    EXPECT_EQ(Pos(object).y, 123.456f);
    EXPECT_EQ(object.transform().localScale(), (Vec2{0.7f, 1.9f}));
    EXPECT_EQ(object.transform().localRotation(), -33.3f);
    EXPECT_EQ(graphic->color, (Color{0.7f, 0.9f, 0.11f, 1.0f}));
    EXPECT_EQ(graphic->fill, 0.7f);
    EXPECT_EQ(value, 0.7f);
}

// EndCase::name becomes the last part of the test's name, so it must be unique in the list and
// consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Eases, TweenEndValueTest,
                         ::testing::Values(EndCase{"Linear", Ease::Linear, 0.3f}, EndCase{"OutQuad", Ease::OutQuad, 0.1f},
                                           EndCase{"OutBack", Ease::OutBack, 0.25f},
                                           EndCase{"OutElastic", Ease::OutElastic, 0.5f},
                                           EndCase{"InExpo", Ease::InExpo, 0.2f},
                                           EndCase{"OutBounce", Ease::OutBounce, 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, FadeChangesOnlyAlpha) {
    auto& object = Spawn("Image");
    auto* graphic = object.AddComponent<FakeGraphic>();
    graphic->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The fade is given the object, not the graphic, yet must reach the colour of the graphic on
    // it. Red, green and blue must come back bit for bit.
    RunOut(Tweens::FadeTo(&object, 0.35f, 0.2f));
    EXPECT_EQ(graphic->color, (Color{0.2f, 0.4f, 0.6f, 0.35f}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstPlaysAndAxesStayIndependent) {
    auto& tip = Spawn("Tip");
    // The relative move adds 100 to the y found on first play: -200 + 100 = -100. Reading y here,
    // while it is still 0, would end at 100 instead.
    auto rise = Tweens::MoveLocalY(&tip, 100.0f, 1.3f).SetRelative();
    tip.transform().SetLocalPosition({5.0f, -200.0f});  // placed after the tween was made
    auto slide = Tweens::MoveLocalX(&tip, 50.0f, 0.5f);
    RunOut(rise);
    // The slide lasts 0.5 s against 1.3 s for the rise, so it ended long before. Had either move
    // written both axes, it would have spoilt the other's result.
    EXPECT_FALSE(slide.IsActive());
    EXPECT_EQ(Pos(tip), (Vec2{50.0f, -100.0f}));
}

TEST_F(TweenTest, DelayHoldsTheTargetThenPlaysTheFullDuration) {
    auto& object = Spawn("O");
    bool started = false;
    auto move = Tweens::MoveLocal(&object, {10, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        started = true;
    });
    StepSeconds(0.45);
    EXPECT_FALSE(started);
    EXPECT_EQ(Pos(object), (Vec2{0, 0}));
    // About 0.75 s have now passed: 0.5 s of delay and 0.25 s of the move, so x is near 5. The
    // loose bounds leave room for frame rounding.
    StepSeconds(0.3);
    EXPECT_TRUE(started);
    EXPECT_GT(Pos(object).x, 0.0f);
    EXPECT_LT(Pos(object).x, 10.0f);
    RunOut(move);
    EXPECT_EQ(Pos(object).x, 10.0f);
}

// ----- kill -----

TEST_F(TweenTest, KilledTweenLeavesTheTargetWhereItWas) {
    auto& object = Spawn("O");
    bool completed = false, killed = false;
    auto move = Tweens::MoveLocal(&object, {100, 50}, 1.0f)
                    .OnComplete([&] { completed = true; })
                    .OnKill([&] { killed = true; });
    StepFrame(20);
    // The asserts below make sure the tween is really part way; otherwise the check that it stays
    // put would prove nothing.
    const Vec2 midway = Pos(object);
    ASSERT_GT(midway.x, 0.0f);
    ASSERT_LT(midway.x, 100.0f);

    move.Kill();
    // Enough frames for a tween that survived the kill to move on visibly. A plain kill reports
    // OnKill but not OnComplete.
    StepFrame(120);
    EXPECT_EQ(Pos(object), midway);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    auto& object = Spawn("O");
    int completed = 0;
    auto move = Tweens::MoveLocal(&object, {100, 50}, 1.0f).OnComplete([&] { ++completed; });
    StepFrame(5);
    move.Kill(true);
    // Checked before any frame is stepped, so the jump has to happen inside Kill itself. The three
    // frames after it would expose a second OnComplete.
    EXPECT_EQ(Pos(object), (Vec2{100, 50}));
    StepFrame(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    auto& a = Spawn("A");
    auto& b = Spawn("B");
    auto ta1 = Tweens::MoveLocal(&a, {10, 0}, 1.0f);
    auto ta2 = Tweens::ScaleTo(&a, 2.0f, 1.0f);
    auto tb = Tweens::MoveLocal(&b, {10, 0}, 1.0f);
    // Kill by target returns how many tweens it stopped, here the move and the scale, and their
    // handles are inactive at once, with no frame in between.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

// ----- target destroyed -----

TEST_F(TweenTest, TweenOnDestroyedObjectStopsWithoutTouchingIt) {
    // Kept as a pointer because the object is destroyed half way through; after that only the
    // handles and the flag may be read.
    auto* object = &Spawn("Doomed");
    bool completed = false;
    auto move = Tweens::MoveLocal(object, {100, 0}, 0.5f).OnComplete([&] { completed = true; });
    auto shake = Tweens::ShakePosition(object, 0.5f, 30.0f);
    StepFrame(3);
    engine::Destroy(object);
    StepFrame();  // the object is freed at the end of this frame
    StepFrame(60);  // ASan reports any write into the freed transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweenOnDestroyedGraphicStopsWhileItsObjectLives) {
    auto& object = Spawn("Image");
    auto* graphic = object.AddComponent<FakeGraphic>();
    auto flash = Tweens::ColorTo(graphic, {1, 0.8f, 0.8f, 1}, 0.5f);
    StepFrame(2);
    // Only the component goes, so the tween has to follow the graphic's lifetime and not that of
    // the object. The pointer must not be used after this.
    engine::Destroy(graphic);
    StepFrame(40);
    EXPECT_FALSE(flash.IsActive());
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseTargetIsGoneAndStillCompletes) {
    auto* a = &Spawn("A");
    auto& b = Spawn("B");
    bool completed = false;
    auto seq = Tweens::NewSequence()
                   .Append(Tweens::MoveLocal(a, {10, 0}, 0.2f))
                   .Append(Tweens::MoveLocal(&b, {0, 10}, 0.2f))
                   .OnComplete([&] { completed = true; });
    StepFrame(2);
    // The first part is still playing when its target goes. The sequence has to move on to b's
    // part, not stop or wait, and still report completion.
    engine::Destroy(a);
    RunOut(seq);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Pos(b), (Vec2{0, 10}));
}

TEST_F(TweenTest, LinkedObjectDestroyedKillsTheTween) {
    auto& target = Spawn("Target");
    auto* owner = &Spawn("Owner");
    float value = 0.0f;
    // With a null target there is no object whose end could stop this tween, so the link to the
    // owner alone does it.
    auto t = Tweens::FloatTo(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(owner);
    // Here the target lives on, and the tween must still die with its linked owner. This call
    // passes a Ref where the one above passes a raw pointer.
    auto m = Tweens::MoveLocal(&target, {5, 5}, 1.0f).SetLink(engine::Ref<engine::GameObject>(owner));
    StepFrame(2);
    engine::Destroy(owner);
    StepFrame(2);
    // Taken after the frames in which the owner goes, then compared exactly: one more write in the
    // next 30 frames would change it.
    const float stopped = value;
    StepFrame(30);
    EXPECT_EQ(value, stopped);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(m.IsActive());
}

// ----- loops -----

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Where x stands after the last loop of a move from 1 to 3.
    float expectedX;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsEndWhereTheirKindSays) {
    const LoopCase c = GetParam();
    auto& object = Spawn("O");
    object.transform().SetLocalPosition({1.0f, 0.0f});
    int steps = 0;
    auto t = Tweens::MoveLocalX(&object, 3.0f, 0.2f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    RunOut(t);
    // The step callback counts the last loop as well, so three loops give three calls, not two.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(Pos(object).x, c.expectedX);
}

// Restart ends each pass at 3. Yoyo goes 1, 3, 1, so an even count ends at the start and an odd
// one at 3. Incremental carries the distance of 2 forward: 1, 3, 5, 7.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, 3.0f},
                                           LoopCase{"YoyoEven", LoopType::Yoyo, 2, 1.0f},
                                           LoopCase{"YoyoOdd", LoopType::Yoyo, 3, 3.0f},
                                           LoopCase{"Incremental", LoopType::Incremental, 3, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    auto& object = Spawn("O");
    // A loop count of -1 means no end, so RunOut would hit its frame cap on this tween.
    auto t = Tweens::ScaleTo(&object, 2.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    StepSeconds(5.0);
    EXPECT_TRUE(t.IsActive());
    // 5 s at 0.1 s a loop makes about 50; asking for 40 leaves slack for frame rounding.
    EXPECT_GE(t.CompletedLoops(), 40);
    t.Kill();
    StepFrame();
    EXPECT_FALSE(t.IsActive());
}

// ----- sequences -----

TEST_F(TweenTest, SequencePlaysInOrderAndEachPartStartsWhereThePreviousLeft) {
    auto& object = Spawn("O");
    std::vector<std::string> events;
    // Join starts its part together with the one before. The move runs from 0 to 0.2 s, the scale
    // from 0 to 0.1, the pause to 0.3, then the callback, and the second move from 0.3 to 0.5.
    auto seq = Tweens::NewSequence()
                   .Append(Tweens::MoveLocalX(&object, 10.0f, 0.2f).OnComplete([&] { events.push_back("x"); }))
                   .Join(Tweens::ScaleTo(&object, 2.0f, 0.1f).OnComplete([&] { events.push_back("scale"); }))
                   .AppendInterval(0.1f)
                   .AppendCallback([&] { events.push_back("callback"); })
                   .Append(Tweens::MoveLocalX(&object, 5.0f, 0.2f).SetRelative());
    seq.OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);

    // Falls inside the pause, where both first parts rest exactly on their end values.
    StepSeconds(0.25);
    EXPECT_EQ(Pos(object).x, 10.0f);
    EXPECT_EQ(object.transform().localScale(), (Vec2{2.0f, 2.0f}));
    RunOut(seq);
    EXPECT_EQ(Pos(object).x, 15.0f);  // relative to where the first move ended
    // The scale comes first although it was added second, because it ends at 0.1 s and the move at
    // 0.2 s.
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "x", "callback", "done"}));
}

TEST_F(TweenTest, TweensPutInASequenceAreControlledByIt) {
    auto& object = Spawn("O");
    auto part = Tweens::MoveLocalX(&object, 10.0f, 0.2f);
    auto seq = Tweens::NewSequence().Append(part);
    EXPECT_FALSE(part.IsActive());  // its handle went with it
    // Killed before a single frame has passed. Were the part still running on its own as well, the
    // 30 frames would move x off 0.
    seq.Kill();
    StepFrame(30);
    EXPECT_EQ(Pos(object).x, 0.0f);
}

TEST_F(TweenTest, RestartingSequenceReplaysFromTheStartValues) {
    auto& object = Spawn("O");
    int callbacks = 0;
    auto seq = Tweens::NewSequence()
                   .AppendCallback([&] { ++callbacks; })
                   .Append(Tweens::MoveLocalX(&object, 10.0f, 0.2f).SetEase(Ease::Linear));
    seq.SetLoops(3, LoopType::Restart);
    StepSeconds(0.25);  // into the second loop
    // The second loop is 0.05 s in, so a linear move that started again from 0 is near 2.5.
    // Without the reset x would still be 10.
    EXPECT_LT(Pos(object).x, 10.0f);
    RunOut(seq);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(Pos(object).x, 10.0f);
}

TEST_F(TweenTest, YoyoSequenceFlashesThereAndBack) {
    auto& object = Spawn("Monster");
    auto* image = object.AddComponent<FakeGraphic>();
    auto seq = Tweens::NewSequence().Append(Tweens::ColorTo(image, {1, 0.8f, 0.8f, 1}, 0.1f));
    seq.SetLoops(2, LoopType::Yoyo);
    // Stops right at the turn, where the target colour must show exactly. The second loop then
    // plays back to white, the FakeGraphic's starting colour.
    StepSeconds(0.1);
    EXPECT_EQ(image->color, (Color{1, 0.8f, 0.8f, 1}));
    RunOut(seq);
    EXPECT_EQ(image->color, Color::White());
}

// ----- shake -----

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    auto& monster = Spawn("Monster");
    monster.transform().SetLocalPosition({40.0f, -7.5f});
    // A fixed seed gives the same shake on every run, so the check that it moved does not depend
    // on luck.
    Tweens::SeedShakes(7);
    auto shake = Tweens::ShakePosition(&monster, 0.5f, 30.0f, 10, 90.0f, false, true);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        StepFrame();
        const Vec2 offset = Pos(monster) - Vec2{40.0f, -7.5f};
        // The small margin covers the rounding from subtracting the start position.
        EXPECT_LE(std::abs(offset.x), 30.0f + 1e-3f);
        EXPECT_LE(std::abs(offset.y), 30.0f + 1e-3f);
        // Without this a shake that did nothing would pass the bounds above.
        moved = moved || offset.Length() > 1.0f;
    }
    EXPECT_TRUE(moved);
    RunOut(shake);
    EXPECT_EQ(Pos(monster), (Vec2{40.0f, -7.5f}));
}

TEST_F(TweenTest, ShakeWithSnappingMovesByWholeUnits) {
    auto& monster = Spawn("Monster");
    Tweens::ShakePosition(&monster, 0.5f, 3.0f, 10, 90.0f, true, true);
    // The object starts at the origin, so whole offsets show up as whole positions.
    for (int i = 0; i < 25; ++i) {
        StepFrame();
        const Vec2 p = Pos(monster);
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

// ----- time -----

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeStands) {
    auto& a = Spawn("A");
    auto& b = Spawn("B");
    engine::Time::SetTimeScale(0.0f);
    // This handle is dropped on purpose: at time scale 0 the tween makes no progress, and RunOut
    // would only reach its cap.
    Tweens::MoveLocalX(&a, 10.0f, 0.2f);
    auto ui = Tweens::MoveLocalX(&b, 10.0f, 0.2f).SetUnscaledTime();
    RunOut(ui);
    EXPECT_EQ(Pos(a).x, 0.0f);
    EXPECT_EQ(Pos(b).x, 10.0f);
}

TEST_F(TweenTest, TweensStartedInACallbackStartNextFrameAndCallbacksMayKill) {
    auto& object = Spawn("O");
    // Declared outside so the callback can fill it in and the test can check it afterwards.
    TweenHandle second;
    auto first = Tweens::MoveLocalX(&object, 1.0f, 0.05f).OnComplete([&] {
        second = Tweens::MoveLocalY(&object, 1.0f, 0.05f);
        Tweens::Kill(&object);  // kills `second` at once, and the finished first one again
    });
    RunOut(first);
    // Gives `second` time to move y if it had survived the kill. The callback both adds and kills
    // tweens during the system's own update.
    StepFrame(10);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(Pos(object), (Vec2{1.0f, 0.0f}));
}

TEST_F(TweenTest, StaleHandlesFromAnEarlierEngineResolveToNothing) {
    auto& object = Spawn("O");
    auto t = Tweens::MoveLocalX(&object, 1.0f, 10.0f);
    RestartEngine();
    auto& other = Spawn("Other");
    // Like t, this is the first tween the test makes in its engine, so the two handles must differ
    // by more than their place in the system.
    auto fresh = Tweens::MoveLocalX(&other, 1.0f, 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(t, fresh);
}

// A tween under way, even one still in its delay, keeps a still screen's frames coming (the
// loop idles only when no system has work under way); once it is over it does not.
TEST_F(TweenTest, IsWorkUnderWayUntilItEnds) {
    auto& object = Spawn("O");
    engine::TweenSystem* tweens = engine::TweenSystem::Get();
    ASSERT_NE(tweens, nullptr);
    EXPECT_FALSE(tweens->HasWorkUnderWay());
    auto move = Tweens::MoveLocal(&object, {10, 0}, 0.5f).SetDelay(0.5f);
    EXPECT_TRUE(tweens->HasWorkUnderWay()) << "in its delay";
    // 0.5 s of delay and about 0.2 s of the 0.5 s move, so it is well under way but not over.
    StepSeconds(0.7);
    EXPECT_TRUE(tweens->HasWorkUnderWay()) << "moving";
    RunOut(move);
    EXPECT_FALSE(tweens->HasWorkUnderWay());
}
