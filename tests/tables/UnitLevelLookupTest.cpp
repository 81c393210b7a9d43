// Row lookup, existence test and highest levels over both unit level tables.
#include "tables/UnitLevelLookup.h"

#include <gtest/gtest.h>

#include "tables/Table_oldUpLv1.h"
#include "tables/Table_oldUpLv2.h"

using namespace UnitLevelLookup;

// Keys are unit × 10000 + level, so 100300 is unit 10 at level 300 and the next key in use is
// 110000, unit 11 at level 0. The first table must still answer for its own last key.
TEST(UnitLevelLookup, SendsKeysAbove100300ToTheSecondTable) {
    EXPECT_EQ(GetOldLvData(100300).upgradeCost, Table_oldUpLv1::Rows().At(100300).upgradeCost);
    // Unit 11's worth is 2^10, so its level-0 price is 504 × 1024 = 516096.
    EXPECT_EQ(GetOldLvData(110000).upgradeCost, "516096");
    // Level 300 is 10k with k = 30: 8 × 30 × 31 = 7440 shares × 2^19, plus 20 × 300, gives
    // 3900708720.
    EXPECT_EQ(GetOldLvData(Key(20, 300)).attackGain, "3900708720");
    EXPECT_EQ(GetOldLvData(Key(1, 0)).attackGain, "1");
}

TEST(UnitLevelLookup, MissingRowsAreReportedNotReturned) {
    struct Case { std::int64_t key; const char* table; };
    // 2684354570000 would wrap onto key 10000 in 32 bits.
    const Case cases[] = {{0, "Table_oldUpLv1"},        {9999, "Table_oldUpLv1"},  {10301, "Table_oldUpLv1"},
                          {-10000, "Table_oldUpLv1"},   {100301, "Table_oldUpLv2"}, {109999, "Table_oldUpLv2"},
                          {200301, "Table_oldUpLv2"},   {Key(268435457, 0), "Table_oldUpLv2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            GetOldLvData(c.key);
            // Reached only when the lookup did not throw; without it a wrongly returned row would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TableKeyNotFound& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.key(), std::to_string(c.key));
        }
        // Starts from a real row, so the zero id and empty price below prove that a miss clears
        // what the caller passed in.
        OldLvData row = GetOldLvData(10001);
        EXPECT_FALSE(TryGetOldLvData(c.key, row));
        EXPECT_EQ(row.id, 0);
        EXPECT_TRUE(row.upgradeCost.empty());
        EXPECT_FALSE(HasOldLvData(c.key));
    }
}

TEST(UnitLevelLookup, HasOldLvDataAsksBothTables) {
    // The first and last keys of each table, plus unit 1's last level.
    for (std::int64_t key : {10000, 10300, 100300, 110000, 200300}) EXPECT_TRUE(HasOldLvData(key)) << key;
    OldLvData row;
    EXPECT_TRUE(TryGetOldLvData(150150, row));
    EXPECT_EQ(row.unitId, 15);
}

TEST(UnitLevelLookup, EveryUnitReachesLevel300) {
    const auto& levels = MaxLevels();
    ASSERT_EQ(levels.size(), 20u);
    // Counting along with the loop pins the ids to 1..20, ascending and without gaps.
    int unit = 1;
    for (const auto& [id, level] : levels) {
        EXPECT_EQ(id, unit++);
        EXPECT_EQ(level, 300);
    }
    EXPECT_EQ(GetMaxLevel(1), 300);
    EXPECT_EQ(GetMaxLevel(20), 300);
    EXPECT_THROW(GetMaxLevel(0), TableKeyNotFound);  // key 10000's unit id 0 names no unit
    EXPECT_THROW(GetMaxLevel(21), TableKeyNotFound);
}
