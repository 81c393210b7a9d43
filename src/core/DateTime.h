// Calendar date and time of the game (daily resets, timed records, the clock): a count of
// 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind telling local time from UTC.
// The default value is 0001-01-01 00:00:00, which stored records use for "never".
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    // Fractional amounts are rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }
    // Components, truncated toward zero like the totals they come from.
    constexpr int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / kTicksPerMillisecond % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks + b.m_ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    std::int64_t m_ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Throws std::out_of_range when the ticks lie outside 0001-01-01 .. 9999-12-31.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist (month 13, 30 February, ...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    // The device's clock. Game logic reads the clock time (ClockTime), not these.
    static DateTime Now();
    static DateTime UtcNow();
    // 1970-01-01 00:00:00 UTC plus the milliseconds, as UTC. Clamped to the representable range.
    static DateTime FromUnixMsUtc(std::int64_t milliseconds);

    // Text forms read back by Parse: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and
    // "yyyy-MM-dd HH:mm:ss.fff" (a 'T' may stand for the blank, '/' for '-'); day, month and
    // the time fields may have one digit, as in "2024/1/5 7:00:00". The date order is always
    // year, month, day, whatever the device's language.
    static bool TryParse(std::string_view text, DateTime& out);
    // Throws std::invalid_argument for a text that TryParse refuses.
    static DateTime Parse(std::string_view text);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::kTicksPerDay); }

    // Arithmetic keeps the kind and throws std::out_of_range past the representable range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }

    // Conversions through the device's time zone (TZ). A Local value stays as it is in
    // ToLocalTime, a Utc value in ToUniversalTime; Unspecified counts as UTC for
    // ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Milliseconds since 1970-01-01 00:00:00 UTC (through ToUniversalTime), rounded down.
    std::int64_t ToUnixMs() const;

    // "yyyy-MM-dd HH:mm:ss" (whole seconds), the form stored in the save file.
    std::string ToString() const;
    // "yyyy-MM-dd HH:mm:ss.fff".
    std::string ToStringMs() const;

    friend DateTime operator+(const DateTime& t, TimeSpan s) { return t.Add(s); }
    friend DateTime operator-(const DateTime& t, TimeSpan s) { return t.Add(-s); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    // Comparison looks at the ticks only, not at the kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    void Civil(int& year, int& month, int& day) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};
