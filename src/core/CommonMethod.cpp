/*
 * Turns second counts into countdown texts and does small clock arithmetic. The three formatters
 * share one path: round up to whole seconds, split into hours, minutes and seconds, then print the
 * fields each one needs.
 */
#include "core/CommonMethod.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/ClockTime.h"

namespace {

// Seconds rounded up, as the countdowns show them; a countdown never shows a negative time.
std::int64_t WholeSecondsUp(float seconds) {
    // Rounding comes before the split, so 59.2 seconds carries over and reads as one minute, not
    // as 60 seconds.
    const double s = std::ceil(static_cast<double>(seconds));
    if (!(s > 0)) return 0;  // also NaN
    // Casting a double beyond the 64-bit range is undefined, so values from just under 2^63
    // saturate first.
    if (s >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(s);
}

struct HoursMinutesSeconds {
    int h, m, s;
};

HoursMinutesSeconds Split(float seconds) {
    const std::int64_t total = WholeSecondsUp(seconds);
    const std::int64_t rest = total % 3600;
    // The cap is applied in 64 bits before narrowing to int and touches the hours alone: 363661
    // seconds (101 h 1 min 1 s) gives 99, 1, 1.
    return {static_cast<int>(std::min<std::int64_t>(99, total / 3600)), static_cast<int>(rest / 60),
            static_cast<int>(rest % 60)};
}

}  // namespace

DateTime CommonMethod::GetElapsedSince(const DateTime& moment) {
    const DateTime now = ClockTime::Now();
    return std::fabs((moment - now).TotalDays()) <= 1.0 ? moment : now;
}

DateTime CommonMethod::CombineDateAndTime(const DateTime& date, const DateTime& time) {
    return date.Add(TimeSpan(time.Hour(), time.Minute(), 0));
}

std::string CommonMethod::FormatHhMmSsLetters(float seconds) {
    const auto t = Split(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02dh:%02dm:%02ds", t.h, t.m, t.s);
    return buf;
}

std::string CommonMethod::FormatHhMmSs(float seconds) {
    const auto t = Split(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.h, t.m, t.s);
    return buf;
}

std::string CommonMethod::FormatMmSs(float seconds) {
    const auto t = Split(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.m, t.s);
    return buf;
}

DateTime CommonMethod::FromUnixMs(std::int64_t milliseconds) {
    return DateTime::FromUnixMsUtc(milliseconds).ToLocalTime();
}
