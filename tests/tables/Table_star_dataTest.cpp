// Breakthrough stars: every type and star follows the rules; the sheet's sample rows.
#include "tables/Table_star_data.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Flattens a row into an array so that a whole row is compared at once. The sample rows below list
// their numbers in this same order.
std::array<int, 8> Fields(const Table_star_data::Data& d) {
    return {d.id, d.zorbitType, d.starLevel, d.attackBonus, d.needLevel, d.successRate, d.failRateGain, d.stoneCost};
}

}  // namespace

TEST(Table_star_data, HoldsTenStarsForEachOfTwentyTypesInOrder) {
    const auto& rows = Table_star_data::Rows();
    ASSERT_EQ(rows.Count(), 200u);
    int expected = 1;
    long long stones = 0;
    for (const auto& [key, row] : rows) {
        EXPECT_EQ(key, expected);
        // Type 16 at star 5 has id 15 * 10 + 5 = 155.
        EXPECT_EQ(row.id, (row.zorbitType - 1) * 10 + row.starLevel);
        stones += row.stoneCost;
        ++expected;
    }
    // The samples fit a base price of 100 + 10 * (type - 1), which adds up to 3900 over twenty
    // types. With star multiples totalling 91, that gives 3900 * 91 = 354900.
    EXPECT_EQ(stones, 354900);  // from the price multiples and the per-type base
}

TEST(Table_star_data, SampleRows) {
    using A = std::array<int, 8>;
    const auto& rows = Table_star_data::Rows();
    EXPECT_EQ(Fields(rows.At(1)), (A{1, 1, 1, 10, 30, 100, 10, 100}));
    EXPECT_EQ(Fields(rows.At(10)), (A{10, 1, 10, 100, 300, 5, 1, 1800}));
    EXPECT_EQ(Fields(rows.At(11)), (A{11, 2, 1, 10, 30, 100, 10, 110}));
    EXPECT_EQ(Fields(rows.At(155)), (A{155, 16, 5, 50, 150, 40, 5, 2000}));
    EXPECT_EQ(Fields(rows.At(200)), (A{200, 20, 10, 100, 300, 5, 1, 5220}));
    EXPECT_EQ(rows.At(192).stoneCost, 580);  // type 20 at star 2
}

TEST(Table_star_data, FirstAttemptOfEveryTypeIsCertain) {
    // Star 1 of a type sits at (type - 1) * 10 + 1, so type 20 starts at 191.
    for (int type = 1; type <= 20; ++type) EXPECT_EQ(Table_star_data::Rows().At((type - 1) * 10 + 1).successRate, 100);
    Table_star_data::Data none;
    // Ids start at 1. A failed TryGet reports false and leaves all eight numbers at zero.
    EXPECT_FALSE(Table_star_data::Rows().TryGet(0, none));
    EXPECT_EQ(Fields(none), (std::array<int, 8>{}));
}
