// Timers by milliseconds of game time and by frames, and their cancellation.
#include "core/TimerManager.h"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// All tests share the one TimerManager, while gtest builds a fresh fixture for each, so the clock
// and the record of fired names start anew. Time moves only when a test sets the seconds member.
class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Besides readying the manager, this restarts the ids at 1, which the id test relies on.
        timers.Init();
        timers.SetGameClock([this] { return seconds; });
    }
    void TearDown() override {
        timers.Destroy();
        // The clock lambda holds a pointer to this fixture, which is about to be destroyed, so the
        // shared manager must not keep it.
        timers.SetGameClock(nullptr);
    }

    // A callback that records its name when it fires.
    std::function<void()> Note(std::string name) {
        return [this, name] { fired.push_back(name); };
    }

    TimerManager& timers = TimerManager::Instance();
    float seconds = 0.0f;
    std::vector<std::string> fired;
};

TEST_F(TimerManagerTest, ZeroMsTimersFireNewestFirstInTheNextUpdate) {
    timers.DelayExecByMs(0, Note("a"));
    timers.DelayExecByMs(0, Note("b"));
    timers.DelayExecByMs(0, Note("c"));
    EXPECT_TRUE(fired.empty());
    timers.Update();
    EXPECT_EQ(fired, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimerManagerTest, MsTimerFiresOnceGameTimeReachesItsDueTime) {
    seconds = 10.0f;
    timers.DelayExecByMs(100, Note("merge"));
    // Scheduled at 10000 ms, the timer is due at 10100; this is 10099, one millisecond short.
    seconds = 10.099f;
    timers.Update();
    EXPECT_TRUE(fired.empty());
    seconds = 10.1f;
    timers.Update();
    // A second update at the same time shows that a fired timer is gone and does not repeat.
    timers.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"merge"});
}

TEST_F(TimerManagerTest, DueTimesAreHeldInSinglePrecision) {
    // Past 2^24 ms (some 4.7 hours) a float steps by 2 ms: 20000000 + 1 is 20000000 again,
    // so a 1 ms timer is due at once.
    seconds = 20000.0f;
    timers.DelayExecByMs(1, Note("1ms"));
    // 20000004 is a multiple of the 2 ms step and so held exactly, which leaves this timer still
    // waiting.
    timers.DelayExecByMs(4, Note("4ms"));
    timers.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"1ms"});
}

TEST_F(TimerManagerTest, TimerScheduledFromACallbackWaitsForTheNextUpdate) {
    timers.DelayExecByMs(0, [this] {
        fired.push_back("outer");
        // If new timers joined during the walk, a callback that reschedules itself at 0 ms could
        // keep the update from ever ending.
        timers.DelayExecByMs(0, Note("inner"));
    });
    timers.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    timers.Update();
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerManagerTest, TimerCancelledByAnEarlierCallbackOfTheSameUpdateDoesNotFire) {
    const auto older = timers.DelayExecByMs(0, Note("older"));
    // Scheduled last, so it runs first and cancels the older timer before its turn comes. The
    // second update shows that the cancelled timer was dropped, not just postponed.
    timers.DelayExecByMs(0, [&] {
        fired.push_back("newer");
        timers.CancelDelayExec(older);
    });
    timers.Update();
    timers.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"newer"});
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimerManagerTest, TimerCancelledByALaterCallbackOfTheSameUpdateDoesNotFireLater) {
    std::uint32_t newer = 0;
    // Captured by reference, because the id is known only after the next line. The 50 ms timer is
    // visited first and is not due; the cancel comes after that.
    timers.DelayExecByMs(0, [&] { timers.CancelDelayExec(newer); });
    newer = timers.DelayExecByMs(50, Note("newer"));
    timers.Update();
    // 1000 ms is well past the due time of 50 ms, so a lost cancel would show up here.
    seconds = 1.0f;
    timers.Update();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimerManagerTest, TimerScheduledAndCancelledInsideOneUpdateNeverFires) {
    timers.DelayExecByMs(0, [&] {
        const auto id = timers.DelayExecByMs(0, Note("pending"));
        timers.CancelDelayExec(id);
    });
    timers.Update();
    timers.Update();
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerManagerTest, CancelBetweenUpdatesReachesATimerStillWaitingToJoin) {
    std::uint32_t pending = 0;
    // The inner timer is made during this update and joins at the next one, which leaves a gap in
    // which it can be cancelled.
    timers.DelayExecByMs(0, [&] { pending = timers.DelayExecByMs(0, Note("pending")); });
    timers.Update();
    timers.CancelDelayExec(pending);  // outside the update; the timer has not joined the list yet
    timers.Update();
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerManagerTest, CancellingAnUnknownIdDoesNothing) {
    timers.DelayExecByMs(0, Note("kept"));
    timers.CancelDelayExec(999);
    timers.Update();
    EXPECT_EQ(fired, std::vector<std::string>{"kept"});
}

TEST_F(TimerManagerTest, FrameTimersFireInTheNthUpdate) {
    struct Case {
        int frames;
        int firesInUpdate;
    };
    // Zero and negative frame counts act like 1: the timer fires in the next update, never inside
    // the scheduling call.
    for (Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE(c.frames);
        int updates = 0, firedIn = 0;
        timers.DelayExecByFrame(c.frames, [&] { firedIn = updates; });
        // Updates are counted from 1, so 0 means not fired yet. The limit of 10 ends the loop for
        // a timer that never fires, and the check below then fails.
        while (firedIn == 0 && updates < 10) {
            ++updates;
            timers.Update();
        }
        EXPECT_EQ(firedIn, c.firesInUpdate);
    }
}

TEST_F(TimerManagerTest, IdsRiseAcrossBothKindsAndRestartAfterInit) {
    EXPECT_EQ(timers.DelayExecByFrame(1, Note("f1")), 1u);
    EXPECT_EQ(timers.DelayExecByFrame(1, Note("f2")), 2u);
    EXPECT_EQ(timers.DelayExecByMs(10, Note("m")), 3u);
    timers.Destroy();
    EXPECT_EQ(timers.Count(), 0u);
    // Destroy empties the list but keeps the counter, so an id held from before it cannot match a
    // timer made afterwards. Only Init starts again at 1.
    EXPECT_EQ(timers.DelayExecByMs(10, Note("after destroy")), 4u);
    timers.Init();
    EXPECT_EQ(timers.DelayExecByMs(10, Note("after init")), 1u);
}

TEST_F(TimerManagerTest, ArgumentsReachTheCallbackUnchanged) {
    std::vector<std::any> got;
    // std::any_cast needs the exact stored type. A bare "x" would be stored as const char*, and
    // the cast to std::string below would throw.
    timers.DelayExecByMs(0, [&](TimerArgs& args) { got = args; }, TimerArgs{std::any(7), std::any(std::string("x"))});
    timers.Update();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(got[0]), 7);
    EXPECT_EQ(std::any_cast<std::string>(got[1]), "x");
}

TEST_F(TimerManagerTest, ThrowingOrMissingCallbackIsLoggedAndTheOthersStillFire) {
    LogCapture log;
    timers.DelayExecByMs(0, Note("first"));
    timers.DelayExecByMs(0, TimerCallback{});
    timers.DelayExecByMs(0, [] { throw std::runtime_error("tip panel gone"); });
    timers.DelayExecByMs(0, Note("last"));
    timers.Update();
    // Newest first, both faulty timers come between "last" and "first", so "first" firing proves
    // that the walk went on past them.
    EXPECT_EQ(fired, (std::vector<std::string>{"last", "first"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "tip panel gone"), 1u);
    // Failed timers are removed like any others and are not tried again.
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(TimerManagerTest, CallbackMayEmptyTheManager) {
    timers.DelayExecByMs(0, Note("older"));
    // This runs before the older timer and empties the list in the middle of the walk, so the
    // update must not go on to entries that are gone.
    timers.DelayExecByMs(0, [this] { timers.Destroy(); });
    timers.Update();
    timers.Update();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.Count(), 0u);
}

}  // namespace
