// Rank rewards of the ranked endless leaderboard: group places and global place ranges.
#include "tables/Table_global_rank_reward.h"
#include "tables/Table_group_rank_reward.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Adds up the reward counts of a table slot by slot, so one wrong count shifts a total that the
// caller compares with a fixed sum. Both tables can use it because their rows share Rewards() and
// its four-slot order.
template <class Table>
std::array<std::int64_t, 4> CountSums() {
    std::array<std::int64_t, 4> sums{};
    for (const auto& [id, row] : Table::Rows()) {
        const auto pairs = row.Rewards();
        const std::array<std::string, 4> kinds = {"coin", "pop1", "MopUpCrad", "FS"};
        for (int i = 0; i < 4; ++i) {
            // The slot order matters: the sums are told apart by index alone, so an item out of
            // place would be added to the wrong total.
            EXPECT_EQ(pairs[i].item, kinds[i]) << id;
            sums[i] += std::stoll(pairs[i].count);
        }
    }
    return sums;
}

}  // namespace

TEST(Table_group_rank_reward, MatchesItsTranscription) {
    ASSERT_EQ(Table_group_rank_reward::Rows().Count(), 30u);
    EXPECT_EQ(CountSums<Table_group_rank_reward>(), (std::array<std::int64_t, 4>{3840000, 1140, 292, 1140}));
    for (const auto& [id, row] : Table_group_rank_reward::Rows()) {
        EXPECT_EQ(row.rankMin, id);
        EXPECT_EQ(row.rankMax, id);
        // Slots two and four pay the same count, which is why the second and fourth sums above are
        // both 1140.
        EXPECT_EQ(row.count4, row.count2);
    }
}

TEST(Table_group_rank_reward, PlaceLookup) {
    const auto* first = Table_group_rank_reward::FindByPlace(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count1, "300000");
    EXPECT_EQ(first->count3, "20");

    const auto* sixteenth = Table_group_rank_reward::FindByPlace(16);
    ASSERT_NE(sixteenth, nullptr);
    const auto pairs = sixteenth->Rewards();
    EXPECT_EQ(pairs[0].count, "100000");
    EXPECT_EQ(pairs[1].count, "20");
    EXPECT_EQ(pairs[2].count, "8");
    EXPECT_EQ(pairs[3].count, "20");
    EXPECT_EQ(Table_group_rank_reward::FindByPlace(21)->count3, "6");
    EXPECT_EQ(Table_group_rank_reward::FindByPlace(30)->id, 30);

    // Places the server can send that have no row give no reward list.
    for (int place : {0, -1, 31, 1000}) EXPECT_EQ(Table_group_rank_reward::FindByPlace(place), nullptr) << place;
}

TEST(Table_global_rank_reward, MatchesItsTranscription) {
    ASSERT_EQ(Table_global_rank_reward::Rows().Count(), 6u);
    EXPECT_EQ(CountSums<Table_global_rank_reward>(), (std::array<std::int64_t, 4>{4000000, 660, 99, 990}));
    // The ranges cover places 1 to 100 without gaps.
    int next = 1;
    // next holds the first place not yet covered. Row 2 covers places 2 and 3, so next becomes 4
    // and row 3 must start there.
    for (const auto& [id, row] : Table_global_rank_reward::Rows()) {
        EXPECT_EQ(row.rankMin, next) << id;
        next = row.rankMax + 1;
    }
    EXPECT_EQ(next, 101);
}

TEST(Table_global_rank_reward, PlaceRangeLookup) {
    // Pairs of place and expected row id at the range edges: 3 still falls in row 2 and 4 starts
    // row 3, just as 10 and 11 part rows 3 and 4.
    const std::array<std::pair<int, int>, 8> cases = {{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}, {11, 4}, {60, 5}, {100, 6}}};
    for (const auto& [place, id] : cases) {
        const auto* row = Table_global_rank_reward::FindByPlace(place);
        ASSERT_NE(row, nullptr) << place;
        EXPECT_EQ(row->id, id) << place;
    }
    EXPECT_EQ(Table_global_rank_reward::FindByPlace(0), nullptr);
    EXPECT_EQ(Table_global_rank_reward::FindByPlace(101), nullptr);
}
