/*
 * Checks the weighted selectors, the list pickers and the shuffles against draws whose results are
 * known beforehand. The fixture tests queue each draw with NextFloat or NextIndex before the call
 * that uses it, and fail on a draw too many or one left over, so they also fix how many draws the
 * code makes. The second argument must be the range the code asks for at that moment, because the
 * queue holds fractions of it. The tests without the fixture use real draws and check what must
 * hold for all or nearly all of them.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedRandom.h"
#include "core/MultiRandomSelector.h"
#include "core/RandomSelect.h"
#include "core/RandomUtils.h"
#include "core/Shuffle.h"

namespace {

using RandomSelectTest = ScriptedRandomTest;
using MultiRandomSelectorTest = ScriptedRandomTest;
using RandomUtilsTest = ScriptedRandomTest;

// The running sums are 1, 1 and 2, so A owns 0 up to but not including 1, B owns nothing, and C
// owns the rest. A draw of exactly 1.0 therefore passes both A and B.
TEST_F(RandomSelectTest, BoundaryDrawGoesToTheLaterEntryAndWeightZeroIsNeverChosen) {
    RandomSelect<std::string> select;
    select.Add("A", 1);
    select.Add("B", 0);
    select.Add("C", 1);
    struct Case { float r; const char* expected; };
    for (Case c : {Case{0.0f, "A"}, Case{0.999f, "A"}, Case{1.0f, "C"}, Case{1.5f, "C"},
                   Case{2.0f, "C"} /* the total itself: the last entry of positive weight */}) {
        NextFloat(c.r, select.Total());
        EXPECT_EQ(select.GetRandom(), c.expected) << "r = " << c.r;
    }
    EXPECT_EQ(select.Count(), 3u) << "a draw leaves the selector unchanged";
}

// The sums are 2, 5 and 5. A draw of 5.0 lies at the very end, where simply taking the last entry
// would give 3, which has no weight.
TEST_F(RandomSelectTest, DrawOfTheTotalSkipsTrailingZeroWeights) {
    RandomSelect<int> select;
    select.Add(1, 2);
    select.Add(2, 3);
    select.Add(3, 0);
    NextFloat(5.0f, 5.0f);
    EXPECT_EQ(select.GetRandom(), 2);
}

// No draw is scripted, so both throws must come before the generator is asked; a draw would fail
// the fixture.
TEST_F(RandomSelectTest, NoPositiveWeightIsAnError) {
    RandomSelect<int> empty;
    EXPECT_THROW(empty.GetRandom(), std::logic_error);
    RandomSelect<int> zeros;
    zeros.Add(1, 0);
    EXPECT_THROW(zeros.GetRandom(), std::logic_error);
}

// A owns 0 to 3 and B owns 3 to 4. Taking A lowers B's running sum from 4 to 1, so the next draw
// again covers a range without gaps.
TEST_F(MultiRandomSelectorTest, DrawsRemoveEntriesAndRewriteTheWeightsBehind) {
    MultiRandomSelector<char> select;
    select.Add('A', 3);
    select.Add('B', 1);
    NextFloat(0.0f, 4.0f);
    EXPECT_EQ(select.GetRandom(1), std::vector<char>{'A'});
    ASSERT_EQ(select.Count(), 1u);
    EXPECT_EQ(select.Entries()[0].item, 'B');
    EXPECT_EQ(select.Entries()[0].cumulative, 1.0f);
    EXPECT_EQ(select.Total(), 1.0f);
}

// The range shrinks with each draw: 3, then 2, then 1. Once the entries run out, GetRandom returns
// the three it has, without an error or a fourth draw.
TEST_F(MultiRandomSelectorTest, AskingForMoreThanThereIsDrawsEachOnceThenNothing) {
    MultiRandomSelector<int> select;
    for (int i = 1; i <= 3; ++i) select.Add(i, 1);
    NextFloat(1.0f, 3.0f);  // boundary of 1 and 2: goes to 2
    NextFloat(2.0f, 2.0f);  // the total: the last entry left, 3
    NextFloat(0.0f, 1.0f);
    EXPECT_EQ(select.GetRandom(5), (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(select.GetRandom(1).empty());
    EXPECT_EQ(select.Total(), 0.0f);
}

// Unlike an empty selector, which ends the draw quietly, one that still holds entries but has no
// weight left throws.
TEST_F(MultiRandomSelectorTest, RunningOutOfPositiveWeightIsAnError) {
    MultiRandomSelector<int> select;
    select.Add(1, 1);
    select.Add(2, 0);
    NextFloat(0.0f, 1.0f);  // the second draw finds a total of 0: no draw is made
    EXPECT_THROW(select.GetRandom(2), std::logic_error);
}

TEST_F(RandomUtilsTest, PickOneAndPickManyDrawPositionsWithoutReplacement) {
    const std::vector<std::pair<int, int>> cells{{0, 0}, {1, 2}, {3, 3}};
    // The script stores (2 + 0.5) / 3, about 0.83, the middle of the third slot, so rounding can't
    // shift the index.
    NextIndex(2, 3);
    EXPECT_EQ(RandomUtils::PickOne(cells), std::make_pair(3, 3));

    const std::vector<int> list{10, 20, 30, 40};
    NextIndex(1, 4);  // 20, leaving 10 30 40
    NextIndex(2, 3);  // 40, leaving 10 30
    NextIndex(0, 2);  // 10
    EXPECT_EQ(RandomUtils::PickMany(list, 3), (std::vector<int>{20, 40, 10}));
    EXPECT_EQ(list, (std::vector<int>{10, 20, 30, 40})) << "the list itself is not changed";
    EXPECT_TRUE(RandomUtils::PickMany(list, 0).empty());
}

// The length is checked before the first draw. PickMany refuses a request it can't fill, where
// MultiRandomSelector returns fewer items.
TEST_F(RandomUtilsTest, EmptyOrTooShortListsAreErrors) {
    EXPECT_THROW(RandomUtils::PickOne(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(RandomUtils::PickMany(std::vector<int>{1}, 2), std::out_of_range);
}

// Position i swaps with a random position below i, never with itself. From x y z the first swap
// has one choice and gives y x z; then j2 = 0 swaps the ends to z x y, and j2 = 1 swaps the last
// two to y z x.
TEST_F(RandomUtilsTest, ShuffleInPlaceIsOneCycleThroughAllPositions) {
    using V = std::vector<char>;
    struct Case { int j2; V expected; };
    for (const Case& c : {Case{0, V{'z', 'x', 'y'}}, Case{1, V{'y', 'z', 'x'}}}) {
        V list{'x', 'y', 'z'};
        NextIndex(0, 1);
        NextIndex(c.j2, 2);
        RandomUtils::ShuffleInPlace(list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(RandomUtilsUnscripted, ShuffleInPlaceMovesEveryElement) {
    engine::Random::Seed(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list(9);
        for (int i = 0; i < 9; ++i) list[i] = i;
        RandomUtils::ShuffleInPlace(list);
        // Follow the permutation from 0: one cycle visits all nine positions.
        int steps = 0, at = 0;
        // With more than one cycle the walk would be back at 0 in fewer than nine steps; if 0 had
        // stayed in place, after one.
        do {
            at = list[at];
            ++steps;
        } while (at != 0);
        EXPECT_EQ(steps, 9);
    }
    // Two elements have a single full cycle, so the result is certain whatever is drawn.
    std::vector<int> two{1, 2};
    RandomUtils::ShuffleInPlace(two);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
}

TEST(RandomUtilsUnscripted, PermutationsAndSeededRange) {
    engine::Random::Seed(3);
    const std::vector<int> list{1, 2, 3, 4, 5};
    auto copy = RandomUtils::ShuffledCopy(list);
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, list);
    // Seven picks from five elements are possible only because picked elements stay available.
    EXPECT_EQ(RandomUtils::PickWithReplacement(list, 7).size(), 7u);
    for (int i = 0; i < 200; ++i) {
        const int v = RandomUtils::SeededRange(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // An empty range returns its lower bound instead of failing.
    EXPECT_EQ(RandomUtils::SeededRange(5, 5), 5);
}

TEST(ShuffleTest, ShuffleArrayKeepsTheElements) {
    std::vector<int> empty;
    EXPECT_TRUE(Shuffle::ShuffleArray(empty).empty());
    std::vector<int> a{1, 2, 3, 4, 5, 6};
    std::vector<int>& same = Shuffle::ShuffleArray(a);
    // The shuffle works in place and returns its own argument, so callers who need the old order
    // must copy first.
    EXPECT_EQ(&same, &a);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < 100; ++i) {
        const int v = Shuffle::RandomRange(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
    }
    // Every order of three reachable.
    std::set<std::vector<int>> seen;
    // With even odds, a given order stays unseen in 400 rounds with chance (5/6)^400, about 2 in
    // 10^32, so no seed is needed. ShuffleInPlace could reach only two of the six orders.
    for (int i = 0; i < 400; ++i) {
        std::vector<int> b{1, 2, 3};
        seen.insert(Shuffle::ShuffleArray(b));
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
