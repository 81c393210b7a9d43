// Techniques: keys, values as the nearest floats to their decimals, texts, prices and locks.
#include "tables/Table_technique.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// At throws TableKeyNotFound for an unknown key, so a mistyped key ends the test instead of
// comparing an empty row.
const Table_technique::Data& Tech(const std::string& key) { return Table_technique::Rows().At(key); }

}  // namespace

TEST(Table_technique, RowsRunTypeByTypeThenLevelByLevel) {
    const auto& rows = Table_technique::Rows();
    ASSERT_EQ(rows.Count(), 151u);
    // The level counts add up to 151, the row count asserted above, so the positional reads below
    // stay in range and cover every row.
    const std::vector<std::pair<int, int>> typeLevels = {{1, 30}, {2, 30}, {3, 30}, {4, 5}, {5, 30}, {6, 20}, {7, 6}};
    std::size_t i = 0;
    long long costs = 0;
    for (const auto& [type, levels] : typeLevels) {
        for (int level = 1; level <= levels; ++level, ++i) {
            const std::string key = std::to_string(type) + "|" + std::to_string(level);
            // Levels are ordered as numbers, not as text: sorted as strings, "1|10" would come
            // before "1|2". ASSERT stops at the first misplaced row, since all later ones would be
            // shifted too.
            ASSERT_EQ(rows[i].first, key);
            EXPECT_EQ(rows[i].second.techKey, key);
            EXPECT_EQ(rows[i].second.upgradeTime, 5);
            costs += rows[i].second.cost;
        }
    }
    EXPECT_EQ(costs, 479510);  // price ladder over types 1-6 plus the promotion prices
    EXPECT_EQ(Table_technique::KeyOf(5, 17), "5|17");
}

// The comparisons are exact, not approximate. Building a value by repeated float steps, such as 7
// times 0.03f, can land on a neighbouring float and fail here.
TEST(Table_technique, ValuesAreTheFloatsNearestTheirDecimals) {
    EXPECT_EQ(Tech("1|7").value, 0.21f);
    EXPECT_EQ(Tech("3|7").value, 0.21f);
    EXPECT_EQ(Tech("1|30").value, 0.9f);
    EXPECT_EQ(Tech("2|30").value, 0.6f);
    EXPECT_EQ(Tech("4|3").value, 0.15f);
    EXPECT_EQ(Tech("5|1").value, 0.05f);
    EXPECT_EQ(Tech("5|17").value, 0.37f);
    // The step changes after level 17. Up to there the samples fit 5% plus 2 points per level (5 +
    // 16 * 2 = 37), and from level 18 on 3 points per level (37 + 13 * 3 = 76).
    EXPECT_EQ(Tech("5|18").value, 0.4f);
    EXPECT_EQ(Tech("5|30").value, 0.76f);
    EXPECT_EQ(Tech("6|5").value, 10.0f);
    EXPECT_EQ(Tech("6|6").value, 15.0f);
    EXPECT_EQ(Tech("6|20").value, 30.0f);
    EXPECT_EQ(Tech("7|6").value, 0.0f);
}

// The percentage must be rounded, not cut off: 0.21f lies slightly below 0.21, so truncating its
// exact product with 100 would print 20%. For types 1 to 3 the count in the text is the row's
// topCount, for example 2 at level 7.
TEST(Table_technique, DescriptionsCarryTheWholePercentage) {
    EXPECT_EQ(Tech("1|1").desc, "最高阶的1个佐比特战力提升<color=#00ff1e>3%</color>");
    EXPECT_EQ(Tech("3|7").desc, "最高阶的2个佐比特攻击速度提升<color=#00ff1e>21%</color>");
    EXPECT_EQ(Tech("1|10").desc, "最高阶的3个佐比特战力提升<color=#00ff1e>30%</color>");
    EXPECT_EQ(Tech("2|30").desc, "最高阶的5个佐比特暴击几率提升<color=#00ff1e>60%</color>");
    EXPECT_EQ(Tech("3|16").desc, "最高阶的4个佐比特攻击速度提升<color=#00ff1e>48%</color>");
    EXPECT_EQ(Tech("5|1").desc, "每次合体后，额外造成阵容伤害的<color=#00ff1e>5%</color>");
    EXPECT_EQ(Tech("5|17").desc, "每次合体后，额外造成阵容伤害的<color=#00ff1e>37%</color>");
    EXPECT_EQ(Tech("5|30").desc, "每次合体后，额外造成阵容伤害的<color=#00ff1e>76%</color>");
    EXPECT_EQ(Tech("6|11").desc, "增加1个自动产生20倍当前点击收益的手指");
    EXPECT_EQ(Tech("7|1").desc, "关卡中所有低于冒险家的佐比特晋升为冒险家");
    EXPECT_EQ(Tech("7|6").desc, "关卡中所有低于灰袍的佐比特晋升为灰袍");
    // Type 4 holds identifiers instead of finished sentences, and its icon is empty.
    EXPECT_EQ(Tech("4|2").desc, "tech_offline_desc");
    EXPECT_EQ(Tech("4|2").name, "tech_offline_2");
    EXPECT_EQ(Tech("4|2").icon, "");
}

TEST(Table_technique, TopCountGrowsEveryFourLevelsUpToFive) {
    const int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
    for (int level = 1; level <= 30; ++level) {
        // The list ends at level 17, where the cap of 5 is reached; the condition keeps higher
        // levels from reading past it. The same result comes from (level - 1) / 4 + 1, limited to
        // 5: level 4 gives 1 and level 5 gives 2.
        const int top = level <= 17 ? expected[level - 1] : 5;
        for (int type = 1; type <= 3; ++type) EXPECT_EQ(Tech(Table_technique::KeyOf(type, level)).topCount, top);
    }
    // Type 5 does not act on a number of top units, so its count is 0.
    EXPECT_EQ(Tech("5|30").topCount, 0);
}

TEST(Table_technique, HighestLevelsAndLocks) {
    // A type that does not exist, such as 0, 8 or -1, has highest level 0 and does not throw.
    const std::vector<std::pair<int, int>> highest = {{0, 0}, {1, 30}, {2, 30}, {3, 30}, {4, 5},
                                                      {5, 30}, {6, 20}, {7, 6},  {8, 0}, {-1, 0}};
    for (const auto& [type, level] : highest) EXPECT_EQ(Table_technique::HighestLevel(type), level) << type;

    EXPECT_EQ(Tech("7|6").cost, 30000);
    EXPECT_EQ(Tech("7|6").unlockLevel, 90010);
    EXPECT_EQ(Tech("7|1").unlockLevel, 6010);
    EXPECT_EQ(Tech("1|30").cost, 25000);
    EXPECT_EQ(Tech("6|20").cost, 1820);
    for (const auto& [key, row] : Table_technique::Rows()) {
        // The first character identifies the type because type numbers have a single digit. Only
        // type 7 is locked behind a level.
        if (key[0] != '7') {
            EXPECT_EQ(row.unlockLevel, 0) << key;
        }
    }
    EXPECT_THROW(Tech("1|31"), TableKeyNotFound);
}
