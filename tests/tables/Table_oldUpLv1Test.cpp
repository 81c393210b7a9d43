// Unit level table of units 1 to 10: telling rows, the price and gain rules, widths and sums.
#include "tables/Table_oldUpLv1.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "UnitLevelChecks.h"

namespace {
const auto& Rows() { return Table_oldUpLv1::Rows(); }
// Prices and gains are stored as decimal text and parsed to 64 bits here, since costs in this
// table go well past the 32-bit range. std::stoll throws on text that holds no number, so a blank
// cell fails the test instead of counting as 0.
std::int64_t Num(const std::string& text) { return std::stoll(text); }
}  // namespace

TEST(Table_oldUpLv1, Holds301LevelsOfUnits1To10InKeyOrder) {
    UnitLevelChecks::ExpectUnitsInKeyOrder(Rows(), 1, 10);
    // A key is unit * 10000 + level, so 60255 is unit 6 at level 255. Key 10000 is the one
    // exception: its row carries unitId 0 although the key says unit 1.
    for (const auto& [key, row] : Rows()) EXPECT_EQ(row.unitId, key == 10000 ? 0 : key / 10000) << key;
    // These keys sit just outside the filled ranges: 10301 and 100301 are one past level 300, and
    // 110000 would start unit 11.
    for (int absent : {0, 9999, 10301, 19999, 100301, 110000}) EXPECT_FALSE(Rows().Contains(absent)) << absent;
    EXPECT_THROW(Rows().Get(10301), TableKeyNotFound);
}

TEST(Table_oldUpLv1, TellingRows) {
    // The samples sit where the rules change. Levels divisible by ten gain more than their
    // neighbours (10010 gives 26, 10011 only 13), and 60254 and 60255 lie on either side of
    // 2147483647.
    const OldLvData rows[] = {
        {10000, "0", "1", 0},          {10001, "200", "2", 1},          {10002, "346", "3", 1},
        {10003, "588", "4", 1},        {10009, "5400", "10", 1},        {10010, "6986", "26", 1},
        {10011, "8860", "13", 1},      {10020, "42646", "68", 1},       {10100, "4244726", "980", 1},
        {10300, "110173926", "7740", 1}, {20000, "1008", "0", 2},       {20001, "400", "4", 2},
        {20010, "13972", "52", 2},     {20076, "3796300", "168", 2},    {60254, "2147470400", "2356", 6},
        {60255, "2172734592", "2362", 6}, {100000, "258048", "0", 10},  {100001, "102400", "522", 10},
        {100010, "3576832", "8292", 10}, {100300, "56409050112", "3812280", 10},
    };
    for (const OldLvData& expected : rows) UnitLevelChecks::ExpectRow(Rows(), expected);
}

TEST(Table_oldUpLv1, PricesDoublePerUnitAndOutgrow32Bits) {
    const std::int64_t int32Max = 2147483647;
    std::map<int, int> firstAbove;  // unit → first level whose price exceeds 32 bits
    int above = 0, firstKeyAbove = 0;
    std::int64_t largestCost = 0, largestGain = 0;
    for (const auto& [key, row] : Rows()) {
        const int u = key / 10000, l = key % 10000;
        const std::int64_t cost = Num(row.upgradeCost), gain = Num(row.attackGain);
        // Each unit doubles the price of the one before: level 1 costs 200 for unit 1 and 200 << 9
        // = 102400 for unit 10. Level 0 is left out because unit 1's is 0, which no shift turns
        // into unit 2's 1008.
        if (l >= 1) { EXPECT_EQ(cost, Num(Rows().At(10000 + l).upgradeCost) << (u - 1)) << key; }
        if (cost > int32Max) {
            // The post-increment makes this true only for the first price above the limit, and
            // try_emplace likewise keeps the first level per unit. Both depend on the rows being
            // visited in key order.
            if (!above++) firstKeyAbove = key;
            firstAbove.try_emplace(u, l);
        }
        EXPECT_LT(gain, int32Max) << key;
        largestCost = std::max(largestCost, cost);
        largestGain = std::max(largestGain, gain);
    }
    // The count agrees with the map below: from its first level up to 300, unit 6 adds 46 rows,
    // unit 7 adds 99, unit 8 adds 141, unit 9 adds 174 and unit 10 adds 201, which makes 661.
    EXPECT_EQ(above, 661);
    EXPECT_EQ(firstKeyAbove, 60255);
    EXPECT_EQ(firstAbove, (std::map<int, int>{{6, 255}, {7, 202}, {8, 160}, {9, 127}, {10, 100}}));
    EXPECT_EQ(largestCost, 56409050112);
    EXPECT_EQ(largestGain, 3812280);
    // The raise out of level 0 costs more than the next one, except unit 1's, which is free.
    for (int u = 2; u <= 10; ++u)
        EXPECT_GT(Num(Rows().At(u * 10000).upgradeCost), Num(Rows().At(u * 10000 + 1).upgradeCost)) << u;
}

TEST(Table_oldUpLv1, ColumnSumsMatchClosedForms) {
    // Following the doubling rule back from unit 2's 1008, unit 1's level 0 would cost 504. The
    // table has 0 there, hence the correction before comparing.
    auto [costs, gains] = UnitLevelChecks::ClosedFormSums(1, 10);
    // Unit 1's first raise is free and its level 0 brings one point of attack.
    costs -= 504;
    gains += 1;
    const auto [tableCosts, tableGains] = UnitLevelChecks::ColumnSums(Rows());
    EXPECT_TRUE(tableCosts == costs);
    EXPECT_TRUE(tableGains == gains);
}
