/*
 * Checks the locks that let an action run once a day, once per execution or once ever, and the
 * narrowing of big integers to 64 bits. The fixture swaps the save store, the clock and the log
 * sink, which are shared by the whole process, so a test moves time by assigning now and inspects
 * saved locks in stored. Daily and permanent locks live in that store under prefixed keys;
 * execution locks last until ResetExecutionLocks. Whatever SetUp swaps, TearDown has to undo, or
 * later tests would use a destroyed fixture.
 */
#include "core/LockUtility.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ClockTime.h"
#include "engine/runtime/Log.h"

namespace {

// A save store of texts.
class TextStore final : public LockUtility::Store {
public:
    // Keeps a reference, not a copy, so the test sees each write at once; the map must outlive the
    // store.
    explicit TextStore(std::map<std::string, std::string>& texts) : m_texts(texts) {}
    bool IsOpen() const override { return true; }
    bool HasKey(const SaveKeys::StringName& k) const override { return m_texts.count(std::string(k.text())) != 0; }
    bool HasKey(const SaveKeys::IntName& k) const override { return m_texts.count(std::string(k.text())) != 0; }
    // at() throws on a missing key, so a lock that reads without asking HasKey first fails its
    // test.
    std::string GetString(const SaveKeys::StringName& k) const override { return m_texts.at(std::string(k.text())); }
    void SetString(const SaveKeys::StringName& k, const std::string& v) override { m_texts[std::string(k.text())] = v; }
    void SetInt(const SaveKeys::IntName& k, int v) override { m_texts[std::string(k.text())] = std::to_string(v); }

private:
    std::map<std::string, std::string>& m_texts;
};

// A save store of texts and a clock that the test moves.
class LockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_gameStore = LockUtility::SaveStore.Replace(std::make_unique<TextStore>(stored));
        // Reads now through the fixture at each call, so later assignments move the clock.
        ClockTime::SetSource([this] { return now; });
        LockUtility::ResetExecutionLocks();
        m_previousSink = engine::Log::SetSink([this](const engine::LogRecord& r) { logged.push_back(r.message); });
    }
    void TearDown() override {
        LockUtility::SaveStore.Replace(std::move(m_gameStore));
        ClockTime::SetSource(nullptr);
        LockUtility::ResetExecutionLocks();
        engine::Log::SetSink(m_previousSink);
    }

    // Returns whether the action ran. The default reset stands for days that begin at midnight.
    bool Daily(const DateTime& reset = DateTime()) {
        return LockUtility::PerformOncePerDay("RefreshQuest", reset, [this] { ++runs; });
    }

    std::map<std::string, std::string> stored;
    std::vector<std::string> logged;
    DateTime now{2024, 5, 1, 10, 0, 0};
    int runs = 0;

private:
    std::unique_ptr<LockUtility::Store> m_gameStore;
    engine::Log::Sink m_previousSink;
};

TEST_F(LockFixture, DailyRunsOnceADayAndAgainAfterLocalMidnight) {
    EXPECT_TRUE(Daily()) << "no stored key: runs at once";
    // The stored text is the moment the lock opens again, not the time of the last run.
    EXPECT_EQ(stored.at("LockTodayRefreshQuest"), "2024-05-02 00:00:00");
    now = DateTime(2024, 5, 1, 23, 59, 59);
    EXPECT_FALSE(Daily());
    // The boundary itself counts as open: one second earlier is refused, exactly midnight runs.
    now = DateTime(2024, 5, 2, 0, 0, 0);
    EXPECT_TRUE(Daily());
    EXPECT_FALSE(Daily());
    EXPECT_EQ(runs, 2);
}

TEST_F(LockFixture, DailyWithAResetHourCountsDaysFromThatHour) {
    // Only the time of day, 05:30, matters here; the date part does not affect the result.
    const DateTime reset(1, 1, 1, 5, 30, 0);
    now = DateTime(2024, 5, 1, 3, 0, 0);  // before the reset hour: the day that began yesterday
    EXPECT_TRUE(Daily(reset));
    // 03:00 lies before 05:30, so the lock opens again later on the same date. Storing 2 May
    // instead would swallow the whole day that starts at 05:30 on 1 May.
    EXPECT_EQ(stored.at("LockTodayRefreshQuest"), "2024-05-01 05:30:00");
    now = DateTime(2024, 5, 1, 5, 29, 0);
    EXPECT_FALSE(Daily(reset));
    now = DateTime(2024, 5, 1, 5, 30, 0);
    EXPECT_TRUE(Daily(reset)) << "the day that starts at today's reset must not be lost";
    EXPECT_EQ(stored.at("LockTodayRefreshQuest"), "2024-05-02 05:30:00");
    now = DateTime(2024, 5, 2, 4, 0, 0);
    EXPECT_FALSE(Daily(reset));
    EXPECT_EQ(runs, 2);
}

TEST_F(LockFixture, DailyReadsOtherYearFirstTextsAndOpensOnDamagedOnes) {
    stored["LockTodayRefreshQuest"] = "2024/5/2 0:00:00";  // written by a device in another language
    // Read as midnight on 2 May, which is still ahead of the clock at 10:00 on 1 May, so the lock
    // holds.
    EXPECT_FALSE(Daily());
    stored["LockTodayRefreshQuest"] = "5/2/2024 12:00:00 AM";
    // A month-first text is not accepted as a date. The lock then opens instead of blocking for
    // good, logs one message naming the key, and stores a readable text again.
    EXPECT_TRUE(Daily());
    EXPECT_EQ(stored.at("LockTodayRefreshQuest"), "2024-05-02 00:00:00") << "rewritten in the fixed form";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("LockTodayRefreshQuest"), std::string::npos);
}

TEST_F(LockFixture, OncePerExecutionAndOnceEver) {
    int a = 0, b = 0;
    // Both kinds of lock use the name "x" with separate counters, which shows that taking one does
    // not close the other.
    EXPECT_TRUE(LockUtility::PerformOncePerExecution("x", [&] { ++a; }));
    EXPECT_FALSE(LockUtility::PerformOncePerExecution("x", [&] { ++a; }));
    EXPECT_TRUE(LockUtility::PerformOnceEver("x", [&] { ++b; }));
    EXPECT_FALSE(LockUtility::PerformOnceEver("x", [&] { ++b; }));
    EXPECT_EQ(stored.at("LockPermanentx"), "1");
    LockUtility::ResetExecutionLocks();  // the app restarts; the save store stays
    EXPECT_TRUE(LockUtility::PerformOncePerExecution("x", [&] { ++a; }));
    EXPECT_FALSE(LockUtility::PerformOnceEver("x", [&] { ++b; }));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // A null action is allowed and still takes the lock, so the result is true.
    EXPECT_TRUE(LockUtility::PerformOnceEver("no action", nullptr));
}

TEST(LockUtilityToLong, SaturatesAtBothEndsOfTheRange) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(LockUtility::LongLimit(), BigInteger(max));
    struct Case { BigInteger value; std::int64_t expected; };
    // Values out of range stop at the nearest limit. Merely keeping the low 64 bits would turn
    // 2^70 into 0.
    for (const Case& c : {Case{300, 300}, Case{0, 0}, Case{BigInteger::Pow(2, 70), max}, Case{max, max},
                          Case{-5, -5}, Case{min, min}, Case{-BigInteger::Pow(2, 70), min}}) {
        EXPECT_EQ(LockUtility::ToLong(c.value), c.expected) << c.value;
    }
}

}  // namespace
