// The core utilities that read design tables: the kind bound and the old upgrade rows.
#include <gtest/gtest.h>

#include "tables/CommonMethodTables.h"
#include "tables/ConstUnitLevel.h"
#include "tables/OldLvData.h"
#include "tables/Table_zorbitStatic.h"

namespace {

TEST(Const, MaxUnitLevelIsTheKindCountPlusOne) {
    EXPECT_EQ(Const::MaxUnitLevel(), static_cast<int>(Table_zorbitStatic::Rows().Count()) + 1);
    EXPECT_EQ(Const::MaxUnitLevel(), 21);
}

TEST(CommonMethod, OldUpgradeRowsComeFromTheTableOfTheirId) {
    EXPECT_EQ(CommonMethod::GetOldLvData(10002).id, 10002);
    EXPECT_EQ(CommonMethod::GetOldLvData(10002).unitId, 1);
    EXPECT_EQ(CommonMethod::GetOldLvData(100300).unitId, 10);  // the last id of the first table
    EXPECT_EQ(CommonMethod::GetOldLvData(110001).unitId, 11);
    EXPECT_EQ(CommonMethod::GetOldLvData(200300).unitId, 20);
    EXPECT_THROW(CommonMethod::GetOldLvData(9999), TableKeyNotFound);
    EXPECT_THROW(CommonMethod::GetOldLvData(100301), TableKeyNotFound);
    EXPECT_TRUE(CommonMethod::HasOldLvData(10002));
    EXPECT_TRUE(CommonMethod::HasOldLvData(200300));
    EXPECT_FALSE(CommonMethod::HasOldLvData(200301));
    EXPECT_FALSE(CommonMethod::HasOldLvData(100301));
}

}  // namespace
