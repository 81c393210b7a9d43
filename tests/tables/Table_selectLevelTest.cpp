// Tier weights of the skill offers, chapter and ranked endless.
#include "tables/Table_endless_selectLevel.h"
#include "tables/Table_selectLevel.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Works for both tables because their rows share the field names level and weight1 to weight3.
// Rows are collected in iteration order, so comparing the result with a literal list checks order
// and row count as well as values.
template <class Table>
std::vector<std::array<int, 4>> RowsOf() {
    std::vector<std::array<int, 4>> out;
    for (const auto& [key, r] : Table::Rows()) {
        EXPECT_EQ(key, r.level);
        // The three weights work as percentages: {2, 30, 60, 10} adds up to 100. A changed weight
        // must be balanced within its own row.
        EXPECT_EQ(r.weight1 + r.weight2 + r.weight3, 100) << key;
        out.push_back({r.level, r.weight1, r.weight2, r.weight3});
    }
    return out;
}

}  // namespace

TEST(Table_selectLevel, ChapterWeightsLeanTowardsHigherTiers) {
    const std::vector<std::array<int, 4>> expected = {{1, 50, 50, 0}, {2, 30, 60, 10}, {3, 10, 60, 30}, {4, 0, 50, 50}};
    EXPECT_EQ(RowsOf<Table_selectLevel>(), expected);
    EXPECT_THROW(Table_selectLevel::Rows().At(5), TableKeyNotFound);
}

TEST(Table_endless_selectLevel, RankedEndlessHasTwoLevels) {
    const std::vector<std::array<int, 4>> expected = {{1, 50, 40, 10}, {2, 0, 60, 40}};
    EXPECT_EQ(RowsOf<Table_endless_selectLevel>(), expected);
    EXPECT_FALSE(Table_endless_selectLevel::Rows().Contains(3));
}
