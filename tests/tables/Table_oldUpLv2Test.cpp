// Unit level table of units 11 to 20: telling rows, the price and gain rules, widths and sums.
#include "tables/Table_oldUpLv2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "UnitLevelChecks.h"

namespace {
const auto& Rows() { return Table_oldUpLv2::Rows(); }
// A 64-bit parse is required: the largest price here, 57762867314688, has 14 digits.
std::int64_t Num(const std::string& text) { return std::stoll(text); }
}  // namespace

TEST(Table_oldUpLv2, Holds301LevelsOfUnits11To20InKeyOrder) {
    UnitLevelChecks::ExpectUnitsInKeyOrder(Rows(), 11, 20);
    // Unlike unit 1's level 0 row in the first table, no row here departs from the rule that
    // unitId is the key divided by 10000.
    for (const auto& [key, row] : Rows()) EXPECT_EQ(row.unitId, key / 10000) << key;
    // 100300 is a real key of the table for units 1 to 10, so finding it here would mean that the
    // two ranges overlap.
    for (int absent : {100300, 100301, 109999, 110301, 200301}) EXPECT_FALSE(Rows().Contains(absent)) << absent;
}

TEST(Table_oldUpLv2, TellingRows) {
    // The sampled gains fit 2^(unit-1) times a level factor, plus unit * level. Unit 11 at level 1
    // gives 1024 + 11 = 1035, at level 10 it gives 16 * 1024 + 110 = 16494, and at level 11 it
    // gives 2 * 1024 + 121 = 2169.
    const OldLvData rows[] = {
        {110000, "516096", "0", 11},          {110001, "204800", "1035", 11},
        {110002, "354304", "1046", 11},       {110009, "5529600", "1123", 11},
        {110010, "7153664", "16494", 11},     {110011, "9072640", "2169", 11},
        {110100, "4346599424", "902220", 11}, {110299, "111701094400", "34009", 11},
        {110300, "112818100224", "7621860", 11}, {200000, "264241152", "0", 20},
        {200001, "104857600", "524308", 20},  {200010, "3662675968", "8388808", 20},
        {200011, "4645191680", "1048796", 20}, {200100, "2225458905088", "461375440", 20},
        {200299, "57190960332800", "15734620", 20}, {200300, "57762867314688", "3900708720", 20},
    };
    for (const OldLvData& expected : rows) UnitLevelChecks::ExpectRow(Rows(), expected);
}

TEST(Table_oldUpLv2, WidthsAndScaling) {
    const std::int64_t int32Max = 2147483647;
    int costsAbove = 0, gainsAbove = 0;
    for (const auto& [key, row] : Rows()) {
        const int l = key % 10000;
        const std::int64_t cost = Num(row.upgradeCost), gain = Num(row.attackGain);
        costsAbove += cost > int32Max;
        if (gain > int32Max) {
            ++gainsAbove;
            // Only unit 20 passes 32 bits in its gains, and only on the levels divisible by ten,
            // where the factor jumps: level 299 gives 15734620 but level 300 gives 3900708720.
            EXPECT_TRUE(key / 10000 == 20 && l >= 230 && l % 10 == 0) << key;
        }
        EXPECT_GE(row.upgradeCost.size(), 6u);
        EXPECT_LE(row.upgradeCost.size(), 14u);
        // Unit 20 pays 512 times unit 11's price; its gain is not 512 times (the u × l term).
        if (key / 10000 == 20) {
            const OldLvData& eleven = Rows().At(110000 + l);
            EXPECT_EQ(cost, 512 * Num(eleven.upgradeCost)) << key;
            // Level 0 is skipped because both gains are 0 there, and 0 equals 512 * 0.
            if (l > 0) { EXPECT_NE(gain, 512 * Num(eleven.attackGain)) << key; }
        }
        // Prices rise only from level 1 on. Level 0 costs more than level 1 (516096 against 204800
        // for unit 11), so the comparison starts at level 2.
        if (l >= 2) { EXPECT_GT(cost, Num(Rows().At(key - 1).upgradeCost)) << key; }
    }
    EXPECT_EQ(costsAbove, 2673);
    // The eight rows are unit 20's levels 230, 240 and so on up to 300.
    EXPECT_EQ(gainsAbove, 8);
}

TEST(Table_oldUpLv2, ColumnSumsMatchClosedForms) {
    // No correction is needed as for unit 1: unit 11's level 0 price, 516096, is 504 << 10 and so
    // follows the doubling rule.
    EXPECT_TRUE(UnitLevelChecks::ColumnSums(Rows()) == UnitLevelChecks::ClosedFormSums(11, 20));
}
