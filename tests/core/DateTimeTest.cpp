/*
 * Pins down the date type's calendar arithmetic, parsing and range limits, then the conversions
 * between Unix milliseconds, local time and UTC. The conversion tests share a fixture that fixes
 * the process's time zone, because their expected texts are written for UTC+8. The last tests
 * cover the replaceable clock source and the rounding of nanoseconds to milliseconds.
 */
#include "core/DateTime.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/Const.h"
#include "core/TimeUtils.h"

namespace {

// CTest pins TZ=Asia/Shanghai (UTC+8, no daylight saving); direct runs pin it here too.
class LocalTimeTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The final 1 overwrites a zone already set, and
    // tzset makes the C library take up the new value.
    static void SetUpTestSuite() {
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
};

TEST(DateTime, DefaultIsTheFirstDayOfYearOne) {
    const DateTime never;
    EXPECT_EQ(never.Ticks(), 0);
    EXPECT_EQ(never.Year(), 1);
    EXPECT_EQ(never.Month(), 1);
    EXPECT_EQ(never.Day(), 1);
    EXPECT_EQ(never.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(never, DateTime::MinValue());
    EXPECT_EQ(never.DayOfWeek(), 1);  // a Monday
}

TEST(DateTime, CalendarFieldsAndArithmetic) {
    const DateTime t(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(t.ToStringMs(), "2024-02-29 23:59:58.250");
    EXPECT_EQ(t.AddSeconds(2).ToString(), "2024-03-01 00:00:00");
    // 366 days back from a leap day crosses that day itself, so it lands on 28 February and not on
    // 1 March.
    EXPECT_EQ(t.AddDays(-366).ToString(), "2023-02-28 23:59:58");
    EXPECT_EQ(t.Date().ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(23, 59, 58) + TimeSpan::FromMilliseconds(250));
    EXPECT_EQ(t.DayOfWeek(), 4);  // Thursday
    EXPECT_DOUBLE_EQ((DateTime(2024, 3, 2, 12) - DateTime(2024, 3, 1)).TotalDays(), 1.5);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // A millisecond holds 10,000 ticks, so 9999 more after .999 reach the last tick of year 9999;
    // one further millisecond must throw.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddMilliseconds(1), std::out_of_range);
    // Starting from tick 0 the sum still fits in 64 bits, so it is the calendar's upper limit that
    // refuses it.
    EXPECT_THROW(DateTime().AddTicks(INT64_MAX), std::out_of_range);
}

TEST(DateTime, ParsesItsOwnTextAndTheYearFirstForms) {
    struct Case { const char* text; const char* expected; };
    for (Case c : {Case{"2024-01-05 07:08:09", "2024-01-05 07:08:09.000"},
                   Case{"2024/1/5 7:00:00", "2024-01-05 07:00:00.000"},
                   Case{"2024-01-05", "2024-01-05 00:00:00.000"},
                   Case{"2024-01-05T07:08", "2024-01-05 07:08:00.000"},
                   Case{" 2024-01-05 07:08:09.5 ", "2024-01-05 07:08:09.500"}}) {
        DateTime t;
        ASSERT_TRUE(DateTime::TryParse(c.text, t)) << c.text;
        EXPECT_EQ(t.ToStringMs(), c.expected) << c.text;
    }
    for (const char* bad : {"", "1/5/2024 7:00:00", "2024-02-30", "2024-01-05 24:00:00", "2024-01-05 7",
                            "2024-01/05", "2024-01-05 07:08:09 PM", "星期五"}) {
        // A recognisable starting value shows that a failed parse leaves the caller's variable as
        // it was.
        DateTime t(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(bad, t)) << bad;
        EXPECT_EQ(t, DateTime(2000, 1, 1));
    }
    EXPECT_THROW(DateTime::Parse("x"), std::invalid_argument);
}

TEST_F(LocalTimeTest, FromUnixMsGivesLocalTime) {
    EXPECT_EQ(Const::UnixEpoch(), DateTime(1970, 1, 1));
    EXPECT_EQ(Const::UnixEpoch().Kind(), DateTimeKind::Utc);
    const DateTime epoch = CommonMethod::FromUnixMs(0);
    EXPECT_EQ(epoch.ToString(), "1970-01-01 08:00:00");
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Local);
    // 2024-01-01 00:00:00 UTC, and one millisecond before the epoch.
    EXPECT_EQ(CommonMethod::FromUnixMs(1704067200123).ToStringMs(), "2024-01-01 08:00:00.123");
    // Times before the epoch count backwards: -1 is the last millisecond before 08:00 local time,
    // and it must survive the trip back unchanged.
    EXPECT_EQ(CommonMethod::FromUnixMs(-1).ToStringMs(), "1970-01-01 07:59:59.999");
    EXPECT_EQ(CommonMethod::FromUnixMs(1704067200123).ToUnixMs(), 1704067200123);
    EXPECT_EQ(CommonMethod::FromUnixMs(-1).ToUnixMs(), -1);
}

TEST_F(LocalTimeTest, LocalAndUniversalConvertBothWays) {
    // Taking off eight hours from 03:30 on 1 June crosses both a day and a month boundary.
    const DateTime local(2024, 6, 1, 3, 30, 0, 0, DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc.ToString(), "2024-05-31 19:30:00");
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Subtracting local from UTC time compares the clock faces, so the difference is the zone's
    // eight hours. The two readings are taken at slightly different moments, hence the second of
    // tolerance.
    EXPECT_LE(std::llabs((DateTime::Now() - DateTime::UtcNow()).Ticks() - 8 * TimeSpan::kTicksPerHour),
              TimeSpan::kTicksPerSecond);
}

TEST(ClockTime, InstalledSourceWinsAndCanBeRemoved) {
    ClockTime::SetSource([] { return DateTime(2030, 5, 6, 7, 8, 9); });
    EXPECT_EQ(ClockTime::Now(), DateTime(2030, 5, 6, 7, 8, 9));
    EXPECT_EQ(ClockTime::Today(), DateTime(2030, 5, 6));
    ClockTime::SetSource(nullptr);
    EXPECT_LT((ClockTime::Now() - DateTime::Now()).TotalSeconds(), 1.0);
}

TEST(TimeUtils, UnixMillisecondsRoundHalfToEven) {
    struct Case { std::int64_t ns, ms; };
    // 500'000 ns is exactly half a millisecond and goes to the even neighbour: 0.5 to 0, 1.5 to 2,
    // 2.5 to 2. One nanosecond past the half, as in 2'500'001, rounds up to 3. Negative values
    // mirror this, so -1.5 gives -2.
    for (Case c : {Case{0, 0}, Case{499'999, 0}, Case{500'000, 0}, Case{500'001, 1}, Case{1'500'000, 2},
                   Case{2'500'000, 2}, Case{2'500'001, 3}, Case{-500'000, 0}, Case{-1'500'000, -2}}) {
        EXPECT_EQ(TimeUtils::RoundNanosToMs(c.ns), c.ms) << c.ns;
    }
    const std::int64_t a = TimeUtils::GetUnixTimeMs();
    const std::int64_t b = TimeUtils::GetUnixTimeMs();
    EXPECT_LE(a, b);
    EXPECT_LT(std::llabs(a - DateTime::UtcNow().ToUnixMs()), 1000);
}

}  // namespace
