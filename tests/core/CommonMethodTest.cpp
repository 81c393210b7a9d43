/*
 * Checks the countdown texts and the clock-relative date helpers against fixed expected values.
 * One table of second counts goes through three formatters, while the elapsed-time test reads a
 * clock whose source is the fixture's own field, so its results do not depend on when it runs. The
 * fixture removes that source after each test, since the installed function points back into the
 * fixture object.
 */
#include "core/CommonMethod.h"

#include <gtest/gtest.h>

#include "core/ClockTime.h"

namespace {

struct CountdownCase {
    float seconds;
    const char* hhmmss;
    const char* letters;
    const char* mmss;
};

TEST(CommonMethod, CountdownTexts) {
    for (const CountdownCase& c : {
             // A started second counts in full: 59.5 becomes 60 and reads 00:01:00. At 400000
             // seconds the hours come to 111 and are cut to 99, while the remaining 400 seconds
             // still read 06:40.
             CountdownCase{0.0f, "00:00:00", "00h:00m:00s", "00:00"},
             CountdownCase{0.2f, "00:00:01", "00h:00m:01s", "00:01"},
             CountdownCase{59.5f, "00:01:00", "00h:01m:00s", "01:00"},
             CountdownCase{90.0f, "00:01:30", "00h:01m:30s", "01:30"},
             CountdownCase{3599.2f, "01:00:00", "01h:00m:00s", "00:00"},  // 3600 wraps to 0 in MM:SS
             CountdownCase{3661.0f, "01:01:01", "01h:01m:01s", "01:01"},
             CountdownCase{3725.0f, "01:02:05", "01h:02m:05s", "02:05"},
             CountdownCase{400000.0f, "99:06:40", "99h:06m:40s", "06:40"},  // hours capped at 99
             CountdownCase{-5.0f, "00:00:00", "00h:00m:00s", "00:00"},
         }) {
        EXPECT_EQ(CommonMethod::FormatHhMmSs(c.seconds), c.hhmmss) << c.seconds;
        EXPECT_EQ(CommonMethod::FormatHhMmSsLetters(c.seconds), c.letters) << c.seconds;
        EXPECT_EQ(CommonMethod::FormatMmSs(c.seconds), c.mmss) << c.seconds;
    }
}

class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClockTime::SetSource([this] { return now; });
    }
    void TearDown() override { ClockTime::SetSource(nullptr); }

    DateTime now{2024, 3, 10, 12, 0, 0};
};

TEST_F(ClockFixture, ElapsedSinceKeepsMomentsWithinADayOfTheClock) {
    for (double hours : {-23.0, -24.0, 0.0, 23.0, 24.0}) {
        // Exactly 24 hours either way still counts as within the day; beyond that the clock's own
        // time comes back.
        const DateTime moment = now.AddHours(hours);
        EXPECT_EQ(CommonMethod::GetElapsedSince(moment), moment) << hours;
    }
    for (double hours : {-25.0, 25.0, -24.01}) {
        EXPECT_EQ(CommonMethod::GetElapsedSince(now.AddHours(hours)), now) << hours;
    }
}

TEST(CommonMethod, CombineDateAndTimeTakesHoursAndMinutesOnly) {
    EXPECT_EQ(CommonMethod::CombineDateAndTime(DateTime(2024, 1, 2), DateTime(1, 1, 1, 5, 30, 45)),
              DateTime(2024, 1, 2, 5, 30, 0));
    // The first argument keeps its own time and the hours and minutes are added to it: 01:00 plus
    // 23:59 runs into the next day.
    EXPECT_EQ(CommonMethod::CombineDateAndTime(DateTime(2024, 1, 2, 1, 0, 0), DateTime(2000, 6, 6, 23, 59, 59)),
              DateTime(2024, 1, 3, 0, 59, 0));
}

}  // namespace
