/*
 * Pins down the ends of Random's ranges by replacing its source with constant draws, and checks
 * that equal seeds repeat a value.
 */
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    // The source is static state, so a constant left in place would leak into the next test.
    void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(RandomTest, IntRangeExcludesMaxEvenOnTopDraw) {
    // Scaling a draw of 1.0 over 0 to 10 gives 10, the excluded maximum, so the result must come
    // down to 9.
    Random::SetSource([] { return 1.0; });
    EXPECT_EQ(Random::Range(0, 10), 9);
    Random::SetSource([] { return 0.0; });
    EXPECT_EQ(Random::Range(3, 10), 3);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
    Random::SetSource([] { return 1.0; });
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
    Random::SetSource([] { return 0.0; });
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 4.0f), 2.0f);
}

TEST_F(RandomTest, SeedRepeatsTheStream) {
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
