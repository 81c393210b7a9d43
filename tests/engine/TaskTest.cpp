/*
 * Drives coroutine tasks frame by frame and checks when they start, wait, resume and end. Each
 * test spawns an owner object, starts a task from a lambda coroutine, steps frames by hand, then
 * compares what the task recorded with frame numbers, game time or the scheduler's counters. The
 * coroutine lambdas take what they use as parameters, not captures: a coroutine frame holds its
 * parameters, while a temporary closure is gone once StartTask's statement ends. References and
 * pointers passed in name locals of the test, so those must outlive every step of the task.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Task;
using engine::Time;

namespace {

// Tells when the frame of a task is freed, whichever way it ends.
struct FrameGuard {
    // A pointer to a flag in the test, because the guard itself dies with the coroutine frame and
    // could not be asked afterwards.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

// Where in the run a piece of task code was executed, so that a test can check both the frame and
// the phase within it.
struct Stamp {
    std::int64_t frame;
    bool inTasksPhase;
};

// A null phase pointer counts as being outside the Tasks phase; the check before the dereference
// keeps a call made between phases valid.
Stamp Now(engine::Application& app) {
    const auto* phase = app.currentPhase();
    return {Time::frameCount(), phase && *phase == engine::FramePhase::Tasks};
}

}  // namespace

class Tasks : public EngineFixture {};

// The body runs inside StartTask up to its first wait, so the first stamp carries frame 1. The
// three steps are frames 2, 3 and 4: the waits resume in 2 and 3, and by frame 4 nothing is left
// to run.
TEST_F(Tasks, RunsAtOnceToFirstWaitThenResumesInTasksPhaseOfNextFrame) {
    std::vector<Stamp> stamps;
    GameObject& owner = Spawn("Owner");
    StepFrame();  // frame 1
    engine::StartTask(&owner, [](engine::Application& app, std::vector<Stamp>& out) -> Task {
        out.push_back(Now(app));
        co_await engine::NextFrame();
        out.push_back(Now(app));
        co_await engine::NextFrame();
        out.push_back(Now(app));
    }(app(), stamps));
    // No frame has been stepped since StartTask, so this stamp can only come from the immediate
    // start.
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].frame, 1);
    StepFrame(3);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps[1].frame, 2);
    EXPECT_TRUE(stamps[1].inTasksPhase);
    EXPECT_EQ(stamps[2].frame, 3);
    EXPECT_EQ(app().tasks().runningCount(), 0u);
}

TEST_F(Tasks, EndsSilentlyWhenOwnerIsDestroyedOrDeactivated) {
    enum class End { Destroy, DestroyParent, Deactivate, DestroyComponent };
    for (End end : {End::Destroy, End::DestroyParent, End::Deactivate, End::DestroyComponent}) {
        SCOPED_TRACE(static_cast<int>(end));
        GameObject& parent = Spawn("Parent");
        // One case destroys the parent inside the round, so the clean-up at the end goes through a
        // Ref and not through the plain reference.
        engine::Ref<GameObject> parentRef = &parent;
        GameObject& owner = Spawn("Owner", &parent);
        struct Holder : engine::Component {};
        // The task is started through a component, so that destroying the component alone can end
        // it while its object lives on.
        auto* holder = owner.AddComponent<Holder>();
        bool freed = false;
        int steps = 0;
        // The loop has no exit of its own, so the frame can only be freed from outside, while it
        // is suspended at the wait. Destroying a suspended coroutine runs the destructors of its
        // locals, which is how the guard reports it.
        auto task = [](bool* freedFlag, int* stepCount) -> Task {
            FrameGuard guard{freedFlag};
            for (;;) {
                co_await engine::NextFrame();
                ++*stepCount;
            }
        }(&freed, &steps);
        engine::TaskHandle handle = holder->StartTask(std::move(task));
        StepFrame();
        // The count rises after the wait, not before it: StartTask leaves it at 0 and the first
        // frame makes it 1.
        ASSERT_EQ(steps, 1);
        ASSERT_TRUE(handle.IsRunning());
        switch (end) {
            case End::Destroy: engine::Destroy(&owner); break;
            case End::DestroyParent: engine::Destroy(&parent); break;
            // The parent is switched off, not the owner, so the owner becomes inactive only
            // through its ancestor.
            case End::Deactivate: parent.SetActive(false); break;
            case End::DestroyComponent: engine::Destroy(holder); break;
        }
        // A task still alive would count to 4 over these frames.
        StepFrame(3);
        EXPECT_EQ(steps, 1);
        EXPECT_TRUE(freed);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(logs().ProblemCount(), 0u) << logs().Dump();
        // Three of the four cases leave the parent standing, so it is removed here before the next
        // round spawns objects of the same names.
        engine::Destroy(parentRef);
        StepFrame();
    }
}

// A timed wait ends in the first frame that reaches its time: after two steps of 0.2 the clock is
// at 0.4, short of 0.5, and the third brings it to 0.6, which is the time recorded.
TEST_F(Tasks, WaitsForGameTimeAndConditions) {
    GameObject& owner = Spawn("Owner");
    bool flag = false;
    std::vector<float> marks;
    engine::StartTask(&owner, [](bool& f, std::vector<float>& out) -> Task {
        co_await engine::WaitSeconds(0.5f);
        out.push_back(Time::time());
        co_await engine::WaitUntil([&f] { return f; });
        out.push_back(Time::time());
        co_await engine::WaitUntil([] { return true; });  // already true: no wait
        out.push_back(Time::time());
    }(flag, marks));
    StepFrameWith(0.2);
    StepFrameWith(0.2);
    EXPECT_TRUE(marks.empty());
    StepFrameWith(0.2);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0], 0.6f, 1e-5f);
    StepFrame(5);
    EXPECT_EQ(marks.size(), 1u);
    flag = true;
    StepFrame();
    ASSERT_EQ(marks.size(), 3u);
    // Equal times show that a condition already true costs no frame: both marks were made in the
    // same resumption.
    EXPECT_EQ(marks[1], marks[2]);
}

// Two paused steps of a whole second do not use up a wait of 0.1, since the wait counts game time.
// After the pause a single step of 0.2 is enough.
TEST_F(Tasks, WaitSecondsHoldsWhilePaused) {
    GameObject& owner = Spawn("Owner");
    bool done = false;
    engine::StartTask(&owner, [](bool& d) -> Task {
        co_await engine::WaitSeconds(0.1f);
        d = true;
    }(done));
    app().SetPaused(true);
    StepFrameWith(1.0);
    StepFrameWith(1.0);
    EXPECT_FALSE(done);
    app().SetPaused(false);
    StepFrameWith(0.2);
    EXPECT_TRUE(done);
}

// Each of the three inner calls waits one frame, so five steps leave room to spare. The first
// returns normally, the second throws into the caller's try block, and the third throws through
// the caller and ends the whole task.
TEST_F(Tasks, AwaitedTaskRunsInsideItsCallerAndPassesItsExceptionOn) {
    GameObject& owner = Spawn("Owner");
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>& s, bool fail) -> Task {
        s.push_back("inner start");
        co_await engine::NextFrame();
        if (fail) throw std::runtime_error("inner failed");
        s.push_back("inner end");
    };
    // The inner lambda is taken by value, so the outer frame holds its own copy across the waits.
    engine::StartTask(&owner, [](std::vector<std::string>& s, auto innerTask) -> Task {
        co_await innerTask(s, false);
        s.push_back("outer after first");
        try {
            co_await innerTask(s, true);
        } catch (const std::runtime_error& e) {
            s.push_back(e.what());
        }
        co_await innerTask(s, true);  // not caught: ends the task, logged
        s.push_back("never");
    }(steps, inner));
    StepFrame(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "inner end", "outer after first", "inner start",
                                               "inner failed", "inner start"}));
    EXPECT_EQ(logs().Count(engine::LogLevel::Exception, "Owner"), 1u) << logs().Dump();
    EXPECT_EQ(app().tasks().runningCount(), 0u);
}

// The operation is completed between frames 3 and 4, so the task resumes in frame 4; a resumedAt
// of 0 means it has not resumed yet.
TEST_F(Tasks, AwaitsAnOperationUntilItCompletes) {
    GameObject& owner = Spawn("Owner");
    auto op = std::make_shared<engine::AsyncOperation>();
    std::int64_t resumedAt = 0;
    engine::StartTask(&owner, [](std::shared_ptr<engine::AsyncOperation> o, std::int64_t& at) -> Task {
        co_await o;
        at = Time::frameCount();
    }(op, resumedAt));
    StepFrame(3);
    EXPECT_EQ(resumedAt, 0);
    op->Complete();
    StepFrame();
    EXPECT_EQ(resumedAt, 4);
}

TEST_F(Tasks, HeldBackSceneLoadCompletesOnlyWhenAllowed) {
    app().scenes().Register("GameRoot", [] { GameObject::Create("Root"); });
    GameObject& loader = Spawn("Loading");
    // The loader owns the waiting task. If it went with the old scene, the task would end with it
    // and doneAt would never be set.
    engine::DontDestroyOnLoad(&loader);
    std::shared_ptr<engine::AsyncOperation> op;
    std::int64_t doneAt = 0;
    engine::StartTask(&loader, [](engine::Application& a, std::shared_ptr<engine::AsyncOperation>& out, std::int64_t& at) -> Task {
        // The operation is handed out and held back before the first wait, so the test can use it
        // as soon as StartTask returns and no frame can finish the load first.
        out = a.scenes().LoadSceneAsync("GameRoot");
        out->allowSceneActivation = false;
        co_await out;
        at = Time::frameCount();
    }(app(), op, doneAt));
    ASSERT_TRUE(op);
    StepFrame(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(app().scenes().activeSceneName(), "GameRoot");
    EXPECT_EQ(GameObject::FindGlobal("Root"), nullptr);

    op->allowSceneActivation = true;
    StepFrame();  // frame 11 switches at its end
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(app().scenes().activeSceneName(), "GameRoot");
    EXPECT_NE(GameObject::FindGlobal("Root"), nullptr);
    // The switch comes at the end of frame 11, after that frame's tasks have run, so the waiting
    // task sees it only in frame 12.
    EXPECT_EQ(doneAt, 0);
    StepFrame();
    EXPECT_EQ(doneAt, 12);
}

TEST_F(Tasks, StoppedByHandleAndNotStartedOnInactiveObject) {
    GameObject& owner = Spawn("Owner");
    int steps = 0;
    // Counts before it waits, so the start gives 1 and the first frame 2; any later run would show
    // as 3.
    auto loop = [](int& n) -> Task {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    };
    auto handle = engine::StartTask(&owner, loop(steps));
    StepFrame();
    handle.Stop();
    StepFrame(2);
    EXPECT_EQ(steps, 2);

    owner.SetActive(false);
    // Calling the lambda only creates the coroutine. The body's first act is to count, so an
    // unchanged count proves that no part of it ran.
    auto none = engine::StartTask(&owner, loop(steps));
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(logs().Count(engine::LogLevel::Warning, "inactive"), 1u);
}

// What an idle window waits for: the first task whose wait is only for time, at once for any
// other wait, and nothing when no task waits.
TEST_F(Tasks, TellHowLongUntilTheFirstIsDue) {
    // A negative answer means that no task waits; zero is kept for a wait that must be looked at
    // in the very next frame.
    EXPECT_LT(app().tasks().SecondsUntilDue(), 0.0) << "no task";
    GameObject& owner = Spawn("Owner");
    bool flag = false;
    const double start = Time::timeAsDouble();
    engine::TaskHandle later = engine::StartTask(&owner, []() -> Task { co_await engine::WaitSeconds(2.0f); }());
    engine::StartTask(&owner, []() -> Task { co_await engine::WaitSeconds(0.5f); }());
    // Of the waits of 2.0 and 0.5 the nearer one counts. After 0.2 seconds about 0.3 remain; after
    // 0.6 the short task is gone and the long one has about 1.4 left.
    EXPECT_NEAR(app().tasks().SecondsUntilDue(), 0.5, 1e-5);
    StepFrameWith(0.2);
    EXPECT_NEAR(app().tasks().SecondsUntilDue(), 0.5 - (Time::timeAsDouble() - start), 1e-5);
    StepFrameWith(0.4);  // the shorter wait ended and its task with it
    EXPECT_NEAR(app().tasks().SecondsUntilDue(), 2.0 - (Time::timeAsDouble() - start), 1e-5);
    engine::StartTask(&owner, [](bool& f) -> Task { co_await engine::WaitUntil([&f] { return f; }); }(flag));
    EXPECT_EQ(app().tasks().SecondsUntilDue(), 0.0) << "a condition is looked at every frame";
    flag = true;
    StepFrame();
    // The long wait still has more than a second to go, so it is stopped by its handle to leave
    // the scheduler empty.
    later.Stop();
    StepFrame();
    EXPECT_LT(app().tasks().SecondsUntilDue(), 0.0) << "every task ended";
}
