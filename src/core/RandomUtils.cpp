/*
 * Keeps one seeded generator for the whole process, so SeededRange gives a repeatable sequence
 * that the shared-generator picks never advance and ResetSeededRange restarts.
 */
#include "core/RandomUtils.h"

#include <random>

namespace {
constexpr std::mt19937::result_type kSeed = 164;

std::mt19937& SeededGenerator() {
    static std::mt19937 generator(kSeed);
    return generator;
}
}  // namespace

int RandomUtils::SeededRange(int min, int max) {
    // An empty or reversed range gives min without drawing, so the sequence does not advance.
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: SeededRange(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(SeededGenerator());
}

void RandomUtils::ResetSeededRange() { SeededGenerator().seed(kSeed); }
