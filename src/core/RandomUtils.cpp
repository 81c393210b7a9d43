#include "core/RandomUtils.h"

#include <random>

int RandomUtils::SeededRange(int min, int max) {
    static std::mt19937 generator(164);
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}
