// The chapter list and the monster names: the hand-set chapters, the cycle that follows them,
// and the names the boss HP bar shows.
#include "tables/Table_bossData.h"
#include "tables/Table_chapterData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// Checks 200 chapters and 46 monster names, mixing exact samples with column sums that expose a
// slip in rows not sampled. Chapters 1 to 40 are set by hand, and from 41 on the bosses repeat in
// a cycle of twelve that the last chapters leave. A chapter's monsterId links the two tables: it
// determines the picture and must have a name row. Chapter reads by key and throws for a missing
// id, so a gap ends the test with an error.
const Table_chapterData::Data& Chapter(int id) { return Table_chapterData::Rows().At(id); }

}  // namespace

TEST(Table_chapterData, HoldsTwoHundredChaptersInAscendingOrder) {
    const auto& rows = Table_chapterData::Rows();
    ASSERT_EQ(rows.Count(), 200u);
    int expected = 1;
    for (const auto& [key, row] : rows) {
        EXPECT_EQ(key, expected);
        EXPECT_EQ(row.id, expected);
        // Chapter 1 is the only one with 10 levels; the others have 15.
        EXPECT_EQ(row.levelCount, expected == 1 ? 10 : 15);
        EXPECT_EQ(row.actCnt, 5);
        ++expected;
    }
    EXPECT_FALSE(rows.Contains(0));
    EXPECT_FALSE(rows.Contains(201));
    EXPECT_THROW(rows.At(201), TableKeyNotFound);
}

TEST(Table_chapterData, HandSetChaptersMatchTheirTranscription) {
    // Sums taken from the design sheet: the recommended DPS of chapters 1 to 40, and the
    // UTF-8 length of their titles.
    std::int64_t dpsSum = 0;
    std::size_t titleBytes = 0;
    for (int c = 1; c <= 40; ++c) {
        // The figures are stored as text, and their sum passes the 32-bit range, hence the 64-bit
        // total.
        dpsSum += std::stoll(Chapter(c).dps);
        // size() counts bytes, not characters: the two characters of "极地" take 6 in UTF-8, and 40
        // titles averaging 6 make 240.
        titleBytes += Chapter(c).chapter.size();
    }
    EXPECT_EQ(dpsSum, 10540847651);
    EXPECT_EQ(titleBytes, 240u);

    const auto& first = Chapter(1);
    EXPECT_EQ(first.monsterId, "C03");
    EXPECT_EQ(first.chapter, "极地");
    EXPECT_EQ(first.dps, "1");
    EXPECT_EQ(first.image, "01");
    const auto& fortieth = Chapter(40);
    EXPECT_EQ(fortieth.monsterId, "C26");
    EXPECT_EQ(fortieth.chapter, "云寺");
    EXPECT_EQ(fortieth.dps, "1282642000");
    EXPECT_EQ(fortieth.image, "12");
    EXPECT_EQ(Chapter(13).monsterId, "C01");
    // A picture can serve several bosses, so it does not identify the monster: "02" belongs to C01
    // as well as C04.
    EXPECT_EQ(Chapter(13).image, "02");
    EXPECT_EQ(Chapter(14).image, "13");
}

TEST(Table_chapterData, LaterChaptersFollowTheBossCycle) {
    std::size_t titleBytes = 0;
    for (int c = 41; c <= 200; ++c) {
        EXPECT_EQ(Chapter(c).dps, "1") << c;
        titleBytes += Chapter(c).chapter.size();
    }
    EXPECT_EQ(titleBytes, 1683u);

    // The place in the cycle is (chapter - 41) mod 12: chapter 41 is at 0 with C03, chapter 52 at
    // 11 with C26, and chapter 53 is back at 0.
    EXPECT_EQ(Chapter(41).monsterId, "C03");
    EXPECT_EQ(Chapter(41).chapter, "极地冰封");
    EXPECT_EQ(Chapter(52).monsterId, "C26");
    EXPECT_EQ(Chapter(53).monsterId, "C03");
    EXPECT_EQ(Chapter(196).monsterId, "C26");  // (196 - 41) mod 12 = 11
    EXPECT_EQ(Chapter(196).chapter, "圣职故地");
    EXPECT_EQ(Chapter(197).monsterId, "C03");
    EXPECT_EQ(Chapter(198).monsterId, "C06");
    EXPECT_EQ(Chapter(198).image, "04");
    EXPECT_EQ(Chapter(199).monsterId, "C25");
    // By the cycle this chapter would be at place (200 - 41) mod 12 = 3, yet it has C26, the boss
    // of place 11, so the end of the list is not computed from the cycle.
    EXPECT_EQ(Chapter(200).monsterId, "C26");
    EXPECT_EQ(Chapter(200).chapter, "终殿");
}

TEST(Table_chapterData, PictureFollowsFromTheBossInEveryChapter) {
    const std::map<std::string, std::string> pictureOfBoss = {
        {"C03", "01"}, {"C04", "02"}, {"C05", "03"}, {"C06", "04"}, {"C13", "05"}, {"C14", "06"}, {"C15", "07"},
        {"C16", "08"}, {"C23", "09"}, {"C24", "10"}, {"C25", "11"}, {"C26", "12"}, {"C01", "02"}, {"C02", "13"},
        {"C07", "04"}, {"C11", "05"}, {"C12", "10"}, {"C21", "11"}, {"C22", "12"}};
    for (const auto& [id, row] : Table_chapterData::Rows()) {
        // This must stop the test, since at() below would throw for a boss that the map lacks.
        ASSERT_TRUE(pictureOfBoss.count(row.monsterId)) << id;
        EXPECT_EQ(row.image, pictureOfBoss.at(row.monsterId)) << id;
        EXPECT_TRUE(Table_bossData::Rows().Contains(row.monsterId)) << id;
    }
}

// Titles are not unique, so a chapter has to be identified by its id and never by its title.
TEST(Table_chapterData, TitlesRepeatWhereTheSheetRepeatsThem) {
    EXPECT_EQ(Chapter(2).chapter, "深渊");
    EXPECT_EQ(Chapter(138).chapter, "深渊");
    EXPECT_EQ(Chapter(21).chapter, "都城");
    EXPECT_EQ(Chapter(167).chapter, "都城");
    EXPECT_EQ(Chapter(154).chapter, "禁魂炎域");
    EXPECT_EQ(Chapter(190).chapter, "禁魂炎域");
}

TEST(Table_bossData, HoldsAllMonstersColumnByColumn) {
    const auto& rows = Table_bossData::Rows();
    ASSERT_EQ(rows.Count(), 46u);
    std::size_t nameBytes = 0;
    for (const auto& [code, row] : rows) {
        EXPECT_EQ(code, row.code);
        nameBytes += row.name.size();
    }
    EXPECT_EQ(nameBytes, 477u);
    // Square brackets take a position and yield the key and row pair, while At takes a key.
    // Positions follow the columns of the source sheet, 16 + 16 + 14 rows, so the codes must not
    // be re-sorted.
    EXPECT_EQ(rows[0].first, "A01");
    EXPECT_EQ(rows[15].first, "A24");
    EXPECT_EQ(rows[16].first, "A25");  // second column starts
    EXPECT_EQ(rows[32].first, "C06");  // third column starts
    EXPECT_EQ(rows[45].first, "C26");
    EXPECT_EQ(rows.At("C01").name, "奈亚拉托提普");
    EXPECT_EQ(rows.At("C26").name, "织野之魂");
}

TEST(Table_bossData, DisplayNameFallsBackToTheId) {
    EXPECT_EQ(Table_bossData::DisplayName("C07"), "伊德海拉");
    // C08 has no row, so the code itself is shown in place of a name.
    EXPECT_EQ(Table_bossData::DisplayName("C08"), "C08");
    EXPECT_EQ(Table_bossData::DisplayName(""), "");
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Table_bossData::Rows().Contains("C0" + std::to_string(n)));
}
