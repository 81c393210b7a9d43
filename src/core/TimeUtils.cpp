/*
 * Reads the system clock in nanoseconds and rounds to the nearest millisecond.
 */
#include "core/TimeUtils.h"

#include <chrono>

std::int64_t TimeUtils::RoundNanosToMs(std::int64_t ns) {
    std::int64_t q = ns / 1'000'000;
    std::int64_t r = ns % 1'000'000;
    // Makes the division floor: -1 becomes q = -1, r = 999'999.
    if (r < 0) {
        r += 1'000'000;
        --q;
    }
    // Ties go to even: 2'500'000 gives 2, 3'500'000 gives 4.
    if (r > 500'000 || (r == 500'000 && (q & 1) != 0)) ++q;
    return q;
}

std::int64_t TimeUtils::GetUnixTimeMs() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return RoundNanosToMs(ns);
}
