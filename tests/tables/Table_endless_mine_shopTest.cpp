// The mining shop's goods: the two price ladders and the advert counter's draw weights.
#include "tables/Table_endless_mine_shop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

// Checks the shop's 19 goods by column sums, a count per counter and a few samples. The shopType
// column splits the rows into three counters, of which only counter 3 is paid by advert and the
// others by gold. Prices and amounts are stored as text and must parse as whole numbers.
TEST(Table_endless_mine_shop, MatchesItsTranscription) {
    const auto& rows = Table_endless_mine_shop::Rows();
    ASSERT_EQ(rows.Count(), 19u);
    std::int64_t prices = 0;
    int amounts = 0;
    int purchaseIndexes = 0;
    std::map<int, int> perCounter;
    for (const auto& [id, row] : rows) {
        // A single price reaches 10000000000000, so the sum needs 64 bits.
        prices += std::stoll(row.price);
        amounts += std::stoi(row.amount);
        purchaseIndexes += row.purchaseIndex;
        ++perCounter[row.shopType];
        EXPECT_EQ(row.priceType, row.shopType == 3 ? "ad" : "gold") << id;
    }
    EXPECT_EQ(prices, 10101898980007LL);
    EXPECT_EQ(amounts, 411);
    EXPECT_EQ(purchaseIndexes, 182);
    EXPECT_EQ(perCounter, (std::map<int, int>{{1, 6}, {2, 6}, {3, 7}}));

    EXPECT_EQ(rows.At(1).price, "0");
    EXPECT_EQ(rows.At(1).amount, "5");
    EXPECT_EQ(rows.At(6).price, "10000000000000");
    EXPECT_EQ(rows.At(6).amount, "25");
    EXPECT_EQ(rows.At(7).goods, "FS");
    EXPECT_EQ(rows.At(7).price, "0");
}

TEST(Table_endless_mine_shop, AdvertCounterWeightsByLevel) {
    std::map<std::string, int> weight;
    // The goods name without its first three characters is the level. The seven advert rows share
    // five levels, so weights are added up, not assigned; they total 11, of which level 5 holds 4.
    for (const auto& [id, row] : Table_endless_mine_shop::Rows())
        if (row.shopType == 3) weight[row.goods.substr(3)] += std::stoi(row.amount);
    EXPECT_EQ(weight, (std::map<std::string, int>{{"5", 4}, {"6", 4}, {"7", 1}, {"8", 1}, {"9", 1}}));
}
