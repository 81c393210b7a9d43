// The level lookup over both chapter tables, and how it reports levels that no table holds.
#include "tables/ChapterLevels.h"

#include <gtest/gtest.h>

#include "tables/Table_chapterData.h"
#include "tables/Table_normalChapter1.h"
#include "tables/Table_normalChapter2.h"

// Checks that a chapter and level are turned into the key chapter * 1000 + level, and that the
// chapter decides which of two tables is searched: 100 still goes to the first, 101 already to the
// second. GetLevelRecord throws TableKeyNotFound for a missing row, while TryGetLevelRecord
// returns false and empties the caller's record. Keys have to be wider than 32 bits, or far-off
// chapters would land on real rows.
TEST(ChapterLevels, PicksTheTableByChapter) {
    EXPECT_EQ(ChapterLevels::GetLevelRecord(100, 15), Table_normalChapter1::Rows().Get(100015));
    EXPECT_EQ(ChapterLevels::GetLevelRecord(101, 1), Table_normalChapter2::Rows().Get(101001));
    EXPECT_EQ(ChapterLevels::GetLevelRecord(1, 1).skillLevel, 0);
    EXPECT_EQ(ChapterLevels::GetLevelRecord(100, 8).hp, ChapterLevels::GetLevelRecord(101, 1).hp);
}

TEST(ChapterLevels, EveryLevelOfTheChapterListHasARecord) {
    for (const auto& [chapter, data] : Table_chapterData::Rows())
        for (int level = 1; level <= data.levelCount; ++level) {
            ChapterLevelRecord row;
            ASSERT_TRUE(ChapterLevels::TryGetLevelRecord(chapter, level, row)) << chapter << "/" << level;
            EXPECT_EQ(row.id, chapter * 1000 + level);
        }
}

TEST(ChapterLevels, MissingLevelsAreReportedNotReturned) {
    struct Case { int chapter, level; const char* table; const char* key; };
    const Case cases[] = {
        {1, 11, "Table_normalChapter1", "1011"},     {0, 0, "Table_normalChapter1", "0"},
        {-1, -1, "Table_normalChapter1", "-1001"},   {50, 16, "Table_normalChapter1", "50016"},
        {120, 16, "Table_normalChapter2", "120016"}, {120, 0, "Table_normalChapter2", "120000"},
        {201, 1, "Table_normalChapter2", "201001"},
        // In 32 bits these keys would wrap onto the rows 101001 and 1001.
        {536871013, 1, "Table_normalChapter2", "536871013001"},
        {-536870911, 1, "Table_normalChapter1", "-536870910999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            ChapterLevels::GetLevelRecord(c.chapter, c.level);
            ADD_FAILURE() << "no error";
        } catch (const TableKeyNotFound& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.key(), c.key);
        }
        // The record starts out filled from level 2/2, so the check below proves that a failed
        // lookup clears it.
        ChapterLevelRecord row = ChapterLevels::GetLevelRecord(2, 2);
        EXPECT_FALSE(ChapterLevels::TryGetLevelRecord(c.chapter, c.level, row));
        EXPECT_EQ(row, ChapterLevelRecord{});
    }
}

TEST(ChapterLevels, KeysAreComputedWithoutWrapping) {
    EXPECT_EQ(ChapterLevels::LevelKey(2147483, 647), 2147483647);
    EXPECT_EQ(ChapterLevels::LevelKey(2147484, 0), 2147484000);
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(ChapterLevels::LevelKey(-2147483647 - 1, -1000), -2147483649000);
}
