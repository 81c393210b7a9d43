// The device's current time as Unix milliseconds, for timing levels.
#pragma once

#include <cstdint>

class TimeUtils {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC, rounded to the nearest millisecond (a half
    // to the even neighbour). Never decreases unless the device's clock is set back.
    static std::int64_t GetUnixTimeMs();
    // The rounding of GetUnixTimeMs, from nanoseconds since 1970.
    static std::int64_t RoundNanosToMs(std::int64_t nanoseconds);
};
