/*
 * Implements calendar time as a count of 100 ns ticks from 0001-01-01 plus a kind (UTC, local or
 * unspecified). Calendar fields are derived from the ticks through day-number conversions relative
 * to 1970, and the tick constructor rejects a count outside the supported range. Zone conversions
 * go through the C library's local time rules, which work in whole seconds, so the code carries
 * the sub-second ticks separately. Parsing reads the fields first and leaves the calendar checks
 * to the constructor.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // The shift by 399 turns truncating division into floor division for negative years; an era is
    // 400 years, or 146097 days.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For that date the era is 4
    // and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and eras.
constexpr void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removing the leap days passed so far leaves years of 365 days, so the plain division cannot
    // run into the next year on a leap day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year, undoing the shift made in
    // DaysFromCivil.
    year = static_cast<int>(y + (month <= 2));
}

// Rounds toward negative infinity, where built-in division truncates: -1 by 10 gives -1, not 0.
// Instants before 1970 need this to land in the right second or millisecond.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t RoundTicks(double ticks) {
    const double r = std::round(ticks);
    // The negated comparison also catches NaN, and the bound just under 2^63 keeps the cast below
    // defined.
    if (!(std::fabs(r) < 9.2e18)) throw std::out_of_range("TimeSpan out of range");
    return static_cast<std::int64_t>(r);
}

void CheckRange(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) throw std::out_of_range("DateTime out of range");
}

// Offset of local time from UTC, in seconds, at a UTC instant.
long LocalOffsetAt(std::time_t utcSeconds) {
    // The offset includes daylight saving in force at that instant. If the conversion fails, local
    // time is taken as equal to UTC.
    std::tm tm{};
    if (!localtime_r(&utcSeconds, &tm)) return 0;
    return tm.tm_gmtoff;
}

std::int64_t NowUtcTicks() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return DateTime::kUnixEpochTicks + ns / 100;
}

// A run of 1..maxDigits decimal digits at the front of `s`.
bool ReadNumber(std::string_view& s, int minDigits, int maxDigits, int& value, int* digitsRead = nullptr) {
    // On failure the text is not consumed, but value has already been overwritten. Callers ask for
    // at most 7 digits, so the sum cannot overflow an int.
    int n = 0;
    value = 0;
    while (n < maxDigits && n < static_cast<int>(s.size()) && s[n] >= '0' && s[n] <= '9') {
        value = value * 10 + (s[n] - '0');
        ++n;
    }
    if (n < minDigits) return false;
    s.remove_prefix(n);
    if (digitsRead) *digitsRead = n;
    return true;
}

bool Take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

// ----------------------------------------------------------------------------- TimeSpan

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundTicks(days * kTicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundTicks(hours * kTicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundTicks(minutes * kTicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundTicks(seconds * kTicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundTicks(ms * kTicksPerMillisecond)); }

// ----------------------------------------------------------------------------- DateTime

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) { CheckRange(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_kind(kind) {
    // The month is tested before DaysInMonth is called, which throws its own error for a month
    // outside 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime: no such date or time");
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    m_ticks = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
              second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return DateTime(NowUtcTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixMsUtc(std::int64_t milliseconds) {
    // Clamping happens in milliseconds, before the multiplication, so an extreme input neither
    // overflows nor makes the constructor throw; it becomes the nearest end of the range.
    constexpr std::int64_t kMinMs = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
    constexpr std::int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
    if (milliseconds < kMinMs) milliseconds = kMinMs;
    if (milliseconds > kMaxMs) milliseconds = kMaxMs;
    return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: no such month");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

// Ticks are never negative, so the plain remainder is the time of day; the kind is kept.
DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::kTicksPerDay, m_kind); }

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t t = 0;
    // The sum is checked for 64-bit overflow first, since a wrapped result could pass the
    // constructor's range check.
    if (__builtin_add_overflow(m_ticks, span.Ticks(), &t)) throw std::out_of_range("DateTime out of range");
    return DateTime(t, m_kind);
}

DateTime DateTime::ToLocalTime() const {
    // Only a Local value is returned as it is; an Unspecified one is converted as if it were UTC.
    if (m_kind == DateTimeKind::Local) return *this;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(m_ticks - kUnixEpochTicks, TimeSpan::kTicksPerSecond));
    std::int64_t t = m_ticks + static_cast<std::int64_t>(LocalOffsetAt(seconds)) * TimeSpan::kTicksPerSecond;
    // Near either end of the range the offset can push the result outside, so it is clamped
    // instead of throwing.
    if (t < 0) t = 0;
    if (t > kMaxTicks) t = kMaxTicks;
    return DateTime(t, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // An Unspecified value counts as local time here, the opposite of ToLocalTime.
    if (m_kind == DateTimeKind::Utc) return *this;
    int y, mo, d;
    Civil(y, mo, d);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    tm.tm_isdst = -1;  // let the zone rules decide, as the local wall clock would
    const std::time_t utc = std::mktime(&tm);
    // mktime returns whole seconds, so the fraction of a second is added back from the original
    // ticks.
    std::int64_t t = kUnixEpochTicks + static_cast<std::int64_t>(utc) * TimeSpan::kTicksPerSecond +
                     m_ticks % TimeSpan::kTicksPerSecond;
    if (t < 0) t = 0;
    if (t > kMaxTicks) t = kMaxTicks;
    return DateTime(t, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMs() const {
    return FloorDiv(ToUniversalTime().m_ticks - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

std::string DateTime::ToString() const {
    int y, mo, d;
    Civil(y, mo, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, Hour(), Minute(), Second());
    return buf;
}

std::string DateTime::ToStringMs() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, ".%03d", Millisecond());
    return ToString() + buf;
}

bool DateTime::TryParse(std::string_view s, DateTime& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    int year, month, day, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!ReadNumber(s, 4, 4, year)) return false;
    // The first separator fixes the second one: 2024-1-5 and 2024/1/5 are accepted, 2024-1/5 is
    // not.
    const char sep = s.empty() ? '\0' : s.front();
    if (sep != '-' && sep != '/') return false;
    s.remove_prefix(1);
    if (!ReadNumber(s, 1, 2, month) || !Take(s, sep) || !ReadNumber(s, 1, 2, day)) return false;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (!s.empty() && (s.front() == ' ' || s.front() == 'T')) {
        s.remove_prefix(1);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        if (!ReadNumber(s, 1, 2, hour) || !Take(s, ':') || !ReadNumber(s, 2, 2, minute)) return false;
        // Seconds may be left out, but once a second colon is present two digits must follow it.
        if (Take(s, ':') && !ReadNumber(s, 2, 2, second)) return false;
        if (Take(s, '.')) {
            int digits = 0, value = 0;
            if (!ReadNumber(s, 1, 7, value, &digits)) return false;
            fraction = value;
            // The fraction is scaled to seven digits, which makes it a tick count: ".5" becomes
            // 5000000 and ".123" becomes 1230000.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
        // The mark is looked for only after a time of day, so a bare date followed by Z fails the
        // check for leftover text.
        if (Take(s, 'Z')) kind = DateTimeKind::Utc;
    }
    if (!s.empty()) return false;
    try {
        // Impossible dates such as 2023-02-29 are caught here by the constructor's exception. The
        // assignment comes last, so a failed parse leaves out unchanged.
        out = DateTime(year, month, day, hour, minute, second, 0, kind).AddTicks(fraction);
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime t;
    if (!TryParse(text, t)) throw std::invalid_argument("not a date and time: \"" + std::string(text) + "\"");
    return t;
}
