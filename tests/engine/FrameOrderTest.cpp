/*
 * Tests the order of work within a frame and the clocks read during it. Spies for systems,
 * components, tasks and the renderer all report to one log through Note, which stores a name and
 * the game time of that moment. A test steps some frames and compares the log with the expected
 * sequence. The log is global, so the fixture clears it before each test, and a test that needs a
 * warm-up frame clears it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/runtime/Time.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

using engine::FramePhase;

namespace {

std::vector<std::string> g_order;
// Runs parallel to g_order: entry i of both comes from the same call, so the two must be cleared
// together.
std::vector<float> g_times;

void Note(const std::string& what) {
    g_order.push_back(what);
    g_times.push_back(engine::Time::time());
}

struct PhaseSpy : engine::FrameSystem {
    const char* Name() const override { return "PhaseSpy"; }
    void OnFrame(FramePhase phase) override { Note(engine::ToString(phase)); }
};

struct SpyRenderer : engine::Renderer {
    const char* Name() const override { return "spy"; }
    engine::Vec2i ScreenSize() const override { return {750, 1334}; }
    void RenderFrame(engine::Application&) override { Note("renderer"); }
};

struct Spy : engine::Component {
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    // The task loops for good and notes itself once per resume. The lambda captures nothing, so
    // the coroutine does not depend on the lambda object, which is gone after this statement.
    void Start() override {
        StartTask([]() -> engine::Task {
            for (;;) {
                co_await engine::NextFrame();
                Note("task");
            }
        }());
    }
};

struct Lazy : engine::FrameSystem {
    // GetOrAddSystem is called without a list of phases, so the type states its own. With a single
    // phase, frames counts one per step.
    static constexpr FramePhase kPhases[] = {FramePhase::Physics};
    int frames = 0;
    const char* Name() const override { return "Lazy"; }
    void OnFrame(FramePhase) override { ++frames; }
};

}  // namespace

class FrameOrder : public EngineFixture {
protected:
    void ConfigureApplication(engine::ApplicationConfig& config) override { config.renderer = std::make_unique<SpyRenderer>(); }
    void SetUp() override {
        EngineFixture::SetUp();
        g_order.clear();
        g_times.clear();
    }
};

TEST_F(FrameOrder, PhasesRunInTheFixedOrder) {
    // The phases are listed out of order, so the result can only come from the engine's own
    // sequence.
    app().AddSystem(std::make_unique<PhaseSpy>(),
                    {FramePhase::EndOfFrame, FramePhase::Input, FramePhase::EventSystem, FramePhase::Physics,
                     FramePhase::Update, FramePhase::Tasks, FramePhase::LateUpdate, FramePhase::Animation,
                     FramePhase::Render});
    Spawn("A").AddComponent<Spy>();
    StepFrame();  // Start launches the task; it first resumes next frame
    g_order.clear();
    g_times.clear();
    StepFrame();
    // Doubled names are the component's callback and the spy system's phase. The entries "task"
    // and "renderer" come before "Tasks" and "Render": the engine's own work in those phases
    // precedes the added system.
    const std::vector<std::string> expected = {"Input", "EventSystem", "Physics", "Update", "Update", "task", "Tasks",
                                               "LateUpdate", "LateUpdate", "Animation", "renderer", "Render", "EndOfFrame"};
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameOrder, SystemsOfOnePhaseRunByOrderThenAddition) {
    struct Named : engine::FrameSystem {
        explicit Named(std::string n) : name(std::move(n)) {}
        std::string name;
        const char* Name() const override { return name.c_str(); }
        void OnFrame(FramePhase) override { Note(name); }
    };
    app().AddSystem(std::make_unique<Named>("late"), {FramePhase::Animation}, 10);
    // The lower order runs first although "late" was added before it. The two with -1 keep the
    // order in which they were added.
    app().AddSystem(std::make_unique<Named>("first"), {FramePhase::Animation}, -1);
    app().AddSystem(std::make_unique<Named>("second"), {FramePhase::Animation}, -1);
    StepFrame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"first", "second", "late", "renderer"}));
}

TEST_F(FrameOrder, SystemAddedOnFirstUseIsFoundAgain) {
    Lazy& lazy = app().GetOrAddSystem<Lazy>();
    EXPECT_EQ(&app().GetOrAddSystem<Lazy>(), &lazy);
    StepFrame(3);
    EXPECT_EQ(lazy.frames, 3);
    app().RemoveSystem(&lazy);
    EXPECT_EQ(app().FindSystem<Lazy>(), nullptr);
}

TEST_F(FrameOrder, ThrowingSystemIsLoggedAndOthersRun) {
    struct Bad : engine::FrameSystem {
        const char* Name() const override { return "Bad"; }
        void OnFrame(FramePhase) override { throw std::runtime_error("bad system"); }
    };
    // Added before the spy, so it throws first and the spy's entry proves that the phase went on.
    app().AddSystem(std::make_unique<Bad>(), {FramePhase::Physics});
    app().AddSystem(std::make_unique<PhaseSpy>(), {FramePhase::Physics});
    StepFrame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"Physics", "renderer"}));
    EXPECT_EQ(logs().Count(engine::LogLevel::Exception, "system Bad"), 1u);
}

TEST_F(FrameOrder, GameTimeIsConstantWithinAFrame) {
    app().AddSystem(std::make_unique<PhaseSpy>(), {FramePhase::Input, FramePhase::Render, FramePhase::EndOfFrame});
    Spawn("A").AddComponent<Spy>();
    StepFrame(3);
    ASSERT_FALSE(g_times.empty());
    // Within each frame (Input opens it) every reading is the same; frames differ.
    float frameTime = -1;
    // Below any game time, so the first Input passes the strict comparison even at time 0.
    float previous = -1;
    for (std::size_t i = 0; i < g_order.size(); ++i) {
        if (g_order[i] == "Input") {
            EXPECT_GT(g_times[i], previous);
            previous = frameTime = g_times[i];
        }
        // Also fails if an entry comes before the first Input, as frameTime is still -1 then.
        EXPECT_EQ(g_times[i], frameTime) << g_order[i];
    }
}

TEST_F(FrameOrder, TimeStopsWhilePausedAndScalesWithTimeScale) {
    StepFrameWith(0.1);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 1);

    // Pausing holds both game time and unscaled time at 0.1, while the real clock goes on to 0.2.
    app().SetPaused(true);
    StepFrameWith(0.1);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.1f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.2f, 1e-5f);  // the device's clock runs on
    app().SetPaused(false);

    engine::Time::SetTimeScale(0.5f);
    // Half speed adds 0.05 to the 0.1 of game time, and the full 0.1 to unscaled time. The paused
    // step counts as a frame too, which makes three.
    StepFrameWith(0.1);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.2f);
    EXPECT_EQ(engine::Time::frameCount(), 3);

    // A stall does not leap the game ahead.
    engine::Time::SetTimeScale(1.0f);
    // A step of 30 seconds is cut to the maximum delta.
    StepFrameWith(30.0);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::maximumDeltaTime());
}

TEST_F(FrameOrder, DeviceTimeComesFromTheEngineClock) {
    EXPECT_EQ(engine::Time::unixMillis(), FakeClock::kStartUnixMillis);
    // Stepping moves the fixture's clock, so one second is exactly 1000 ms whatever the real time.
    StepSeconds(1.0);
    EXPECT_EQ(engine::Time::unixMillis(), FakeClock::kStartUnixMillis + 1000);
}
