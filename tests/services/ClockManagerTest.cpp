// The game clock: synchronised by the server, forward only, re-synchronised every 300 s of its
// own time and on returning from the background.
#include <atomic>
#include <cstdint>
#include <limits>

#include "ServicesFixture.h"
#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"
#include "services/ClockManager.h"

namespace {

// Steps the game clock against scripted server replies. A reply sets the clock, frames then move
// it on, and later replies can push it forward but not back. Sync makes a single request, while
// TimeRequests counts those the clock makes by itself, every 300 s or after a pause. Tests that
// need free running let the server answer with a time that lies behind, so that the replies have
// no effect.
constexpr std::int64_t kServerMs = 1717171717000;  // 2024-05-31 16:08:37 UTC

}  // namespace

// Supplies the scripted server. The reply is built when a request arrives, so a test changes the
// next answer by setting serverMs or failing.
class ClockManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        serverMs = kServerMs;
        script = UseScriptedTransport([this](const std::string& path) {
            // Tested first, so a failing server gives no reply at all, whatever time is set.
            if (failing) return ScriptedTransport::Refused();
            return ScriptedTransport::Reply(
                ScriptedTransport::Body(0, "", "{\"ServerTime\":" + std::to_string(serverMs.load()) + "}"));
        });
    }

    ClockManager& Clock() { return ClockManager::Instance(); }

    // Runs one request task and waits for its callback; returns the flag it got.
    bool Sync() {
        // -1 means not called back yet, 0 failed and 1 succeeded. The callback writes to this
        // local, so the function must wait for it before it returns.
        int flag = -1;
        engine::StartTask(&Holder(), Clock().RequestServerTimeAsync([&flag](bool ok) { flag = ok ? 1 : 0; }));
        EXPECT_TRUE(StepUntil([&] { return flag >= 0; }));
        return flag == 1;
    }

    std::size_t TimeRequests() { return script->Count("/api/time/sync2"); }

    // Atomic because the transport's handler reads it while the test writes it, so the two may run
    // on different threads.
    std::atomic<std::int64_t> serverMs{0};
    std::atomic<bool> failing{false};
    std::shared_ptr<ScriptedTransport::Script> script;
};

TEST_F(ClockManagerTest, StandsAtTheMinimumDateUntilTheFirstReply) {
    EXPECT_EQ(Clock().Now(), DateTime::MinValue());
    // Frames alone do not start the clock: without a reply it stands still.
    StepFrame(30);
    EXPECT_EQ(Clock().Now(), DateTime::MinValue());
    EXPECT_EQ(Clock().Today(), DateTime::MinValue());
    EXPECT_FALSE(Clock().synchronised());
    EXPECT_EQ(ClockTime::Now(), DateTime::MinValue()) << "the shared utilities read the clock";
}

TEST_F(ClockManagerTest, FirstReplySetsLocalTimeAndTheClockRuns) {
    EXPECT_TRUE(Sync());
    EXPECT_TRUE(Clock().synchronised());
    const DateTime synced = Clock().Now();
    EXPECT_EQ(synced, CommonMethod::FromUnixMs(kServerMs));
    // Shanghai is eight hours ahead, so 16:08 UTC reads 00:08 on the next day.
    EXPECT_EQ(synced.Hour(), 0) << "16:08 UTC is past midnight in Shanghai";
    StepFrame(60);
    // A stepped frame lasts 1/60 s, so 60 of them make exactly one second.
    EXPECT_EQ((Clock().Now() - synced).TotalMilliseconds(), 1000.0);
    EXPECT_EQ(ClockTime::Now(), Clock().Now());
}

TEST_F(ClockManagerTest, ServerTimeZeroIsTheEpochAndALaterReplyMovesOn) {
    // Zero is a time like any other and must not be taken for a missing value.
    serverMs = 0;
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Clock().Now(), CommonMethod::FromUnixMs(0));
    serverMs = kServerMs;
    EXPECT_TRUE(Sync());
    EXPECT_EQ(Clock().Now(), CommonMethod::FromUnixMs(kServerMs));
}

TEST_F(ClockManagerTest, AnEarlierReplyNeverMovesTheClockBack) {
    EXPECT_TRUE(Sync());
    const DateTime synced = Clock().Now();
    // Ten minutes, or 600,000 ms, behind the time already set.
    serverMs = kServerMs - 10 * 60 * 1000;
    EXPECT_TRUE(Sync()) << "the request itself succeeded";
    // Not an exact comparison, because Sync steps frames while it waits and those move the clock
    // on.
    EXPECT_GE(Clock().Now(), synced);
    EXPECT_LT((Clock().Now() - synced).TotalSeconds(), 5.0) << "only frame time moved it";
}

TEST_F(ClockManagerTest, AFailedRequestChangesNothing) {
    failing = true;
    EXPECT_FALSE(Sync());
    EXPECT_FALSE(Clock().synchronised());
    EXPECT_EQ(Clock().Now(), DateTime::MinValue());
}

TEST_F(ClockManagerTest, ARefusalThatCarriesATimeIsAppliedButReportsFailure) {
    script->SetHandler([](const std::string&) {
        return ScriptedTransport::Reply(ScriptedTransport::Body(1500, "busy", "{\"ServerTime\":1717171717000}"));
    });
    // The flag follows the reply's error code, so false does not mean that the clock was left
    // unset.
    EXPECT_FALSE(Sync());
    EXPECT_TRUE(Clock().synchronised());
    EXPECT_EQ(Clock().Now(), CommonMethod::FromUnixMs(kServerMs));
}

TEST_F(ClockManagerTest, ServerTimesOutsideTheCalendarAreRefused) {
    // The third value is the last millisecond of the year 9999 in UTC. It still fits the calendar
    // there, but not once the eight hours to local time are added.
    for (std::int64_t bad : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                             std::int64_t{253402300799999}}) {
        SCOPED_TRACE(bad);
        serverMs = bad;
        EXPECT_FALSE(Sync());
        EXPECT_FALSE(Clock().synchronised());
        EXPECT_EQ(Clock().Now(), DateTime::MinValue());
    }
    serverMs = kServerMs;
    // The refused values must leave nothing behind that keeps a good reply from being accepted.
    EXPECT_TRUE(Sync());
    StepFrame(3);
    EXPECT_GT(Clock().Now(), CommonMethod::FromUnixMs(kServerMs));
}

TEST_F(ClockManagerTest, AsksAgainEvery300SecondsOfItsOwnTime) {
    // The device clock is a year ahead of the server: the first periodic request still comes
    // 300 s after the first reply.
    clock().SetUnixMillis(kServerMs + 365LL * 86'400'000);
    serverMs = kServerMs - 1000;  // replies behind the clock change nothing, so it runs free
    EXPECT_TRUE(Sync());
    const std::size_t first = TimeRequests();
    // One second short of the period. The next step brings the total to 301 s, so the request has
    // to come in between.
    StepSeconds(299.0);
    EXPECT_EQ(TimeRequests(), first);
    StepSeconds(2.0);
    ASSERT_TRUE(StepUntil([&] { return TimeRequests() == first + 1; }));
    // 301 + 290 = 591 s is still short of the second request at about 600 s; the 12 s after that
    // lead to 603 s and past it.
    StepSeconds(290.0);
    EXPECT_EQ(TimeRequests(), first + 1);
    StepSeconds(12.0);
    ASSERT_TRUE(StepUntil([&] { return TimeRequests() == first + 2; }));
}

TEST_F(ClockManagerTest, DriftOverAnHourOfFramesStaysUnderAMillisecond) {
    serverMs = kServerMs;
    EXPECT_TRUE(Sync());
    serverMs = 0;  // the periodic replies lie behind, so only frame time moves the clock
    const DateTime start = Clock().Now();
    const double startTime = engine::Time::unscaledTime();
    // 216,000 frames of 1/60 s make one hour. Rounding each frame to 17 ms would add a third of a
    // millisecond every time, about 72 s in all, so fractions have to be carried over.
    StepFrame(60 * 60 * 60);
    const double elapsed = (Clock().Now() - start).TotalMilliseconds();
    EXPECT_NEAR(elapsed, 3'600'000.0, 1.0);
    EXPECT_NEAR(elapsed / 1000.0, engine::Time::unscaledTime() - startTime, 0.05);
}

TEST_F(ClockManagerTest, ReturnFromTheBackgroundResyncsAndRaisesOnlineRefreshTime) {
    EXPECT_TRUE(Sync());
    int raised = 0;
    auto connection = Core::Events::EventManager::Instance().AddListener(Core::Events::EventType::OnlineRefreshTime,
                                                                         [&raised] { ++raised; });
    const std::size_t before = TimeRequests();
    serverMs = kServerMs + 3'600'000;  // an hour away
    app().SetPaused(true);
    StepFrame();
    app().SetPaused(false);
    // The event follows the answer to the request, so the new time checked below is already in
    // place when listeners run.
    ASSERT_TRUE(StepUntil([&] { return raised == 1; }));
    EXPECT_EQ(TimeRequests(), before + 1);
    EXPECT_GE(Clock().Now(), CommonMethod::FromUnixMs(kServerMs + 3'600'000));

    // Without network the event still comes.
    failing = true;
    // No frame runs between the two calls: even a pause this short counts as a return.
    app().SetPaused(true);
    app().SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return raised == 2; }));
    // The listener writes to the local raised, so it has to be gone before the test returns.
    connection.Disconnect();
}

TEST_F(ClockManagerTest, ReturnFromTheBackgroundInTheLoadingSceneDoesNothing) {
    // An empty scene will do, since the scene's name is what counts here.
    app().scenes().Register("Loading", [] {});
    app().scenes().LoadScene("Loading");
    StepFrame();
    ASSERT_EQ(app().scenes().activeSceneName(), "Loading");
    // Synchronised first, because an unsynchronised clock ignores a return anyway and the test
    // would then prove nothing about the scene.
    EXPECT_TRUE(Sync());
    int raised = 0;
    auto connection = Core::Events::EventManager::Instance().AddListener(Core::Events::EventType::OnlineRefreshTime,
                                                                         [&raised] { ++raised; });
    const std::size_t before = TimeRequests();
    app().SetPaused(true);
    app().SetPaused(false);
    StepFrame(30);
    EXPECT_EQ(TimeRequests(), before);
    EXPECT_EQ(raised, 0);
    connection.Disconnect();
}

TEST_F(ClockManagerTest, ResumingBeforeTheFirstReplyDoesNothing) {
    app().SetPaused(true);
    app().SetPaused(false);
    // Time for a request to go out, had the return started one.
    StepFrame(10);
    EXPECT_EQ(TimeRequests(), 0u);
}
