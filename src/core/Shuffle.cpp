/*
 * Draws integers from min to max - 1 using one generator, seeded on the first call.
 */
#include "core/Shuffle.h"

#include <chrono>
#include <random>

int Shuffle::RandomRange(int min, int max) {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (max <= min) return min;
    // Widened first, since max - min can overflow int.
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>(min + std::uniform_int_distribution<long long>(0, span - 1)(generator));
}
