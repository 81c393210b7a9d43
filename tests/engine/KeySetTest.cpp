// The painter's flat set of drawing keys: the same answers as a node set, frame after frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

#include "engine/render/sdl/KeySet.h"

namespace {

// Rounds of keys, emptied between rounds as frames are, with repeats, the key 0 and keys
// that differ only in their high bits; each answer checked against std::unordered_set.
TEST(KeySetTest, AnswersAsANodeSetDoesAcrossGrowthAndClears) {
    std::mt19937_64 random(7);
    engine::KeySet set;
    std::unordered_set<std::uint64_t> want;
    for (int round = 0; round < 40; ++round) {
        const int keys = round % 5 == 4 ? 3000 : 1 + round * 13;
        for (int i = 0; i < keys; ++i) {
            std::uint64_t key = random();
            switch (i % 7) {
                case 0: key = 0; break;                                        // the free slots' mark
                case 1: key = static_cast<std::uint64_t>(i) << 40; break;      // low bits all alike
                case 2: key = static_cast<std::uint64_t>(i % 50); break;       // repeats
                default: break;
            }
            ASSERT_EQ(set.contains(key), want.count(key) == 1) << "round " << round << ", key " << key;
            ASSERT_EQ(set.insert(key), want.insert(key).second) << "round " << round << ", key " << key;
            ASSERT_TRUE(set.contains(key));
        }
        ASSERT_EQ(set.size(), want.size()) << "round " << round;
        set.clear();
        want.clear();
        ASSERT_EQ(set.size(), 0u);
        ASSERT_FALSE(set.contains(0));
        ASSERT_FALSE(set.contains(static_cast<std::uint64_t>(1) << 40));
    }
}

}  // namespace
