// The chapter table of chapters 1 to 100: printed rows, the slot layout, scenery, Dps chain and rewards.
#include "tables/Table_normalChapter1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

using Row = ChapterLevelRecord;
const auto& Rows() { return Table_normalChapter1::Rows(); }
const Row& At(int key) { return Rows().At(key); }
std::int64_t Num(const std::string& text) { return std::stoll(text); }
// Chapter 1 has ten levels and the others fifteen, which gives 10 + 99 × 15 = 1495 rows. Loops
// over levels must stop at this count, since a key such as 1011 has no row.
int LevelCount(int chapter) { return chapter == 1 ? 10 : 15; }

bool PlainDecimal(const std::string& s) {
    // The empty test comes first so that s[0] is read on a non-empty string. "0" passes; "007" and
    // "-5" do not.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
           (s == "0" || s[0] != '0');
}

}  // namespace

TEST(Table_normalChapter1, HoldsOneRowPerLevelInKeyOrder) {
    ASSERT_EQ(Rows().Count(), 1495u);
    std::size_t i = 0;
    for (int c = 1; c <= 100; ++c)
        for (int l = 1; l <= LevelCount(c); ++l, ++i) {
            // Rows()[i] goes by position while the key is c × 1000 + l, so i = 10 must hold key
            // 2001, right after 1010. ASSERT stops at the first misplaced row, as those behind it
            // would likely fail too.
            const auto& [key, row] = Rows()[i];
            ASSERT_EQ(key, c * 1000 + l);
            EXPECT_EQ(row.id, key);
            EXPECT_EQ(row.chapter, std::to_string(c));
            EXPECT_EQ(row.level, std::to_string(l));
        }
    // Keys just outside the valid ones: a level past the end of its chapter, level 0, and chapters
    // outside 1 to 100.
    for (int absent : {1011, 2016, 1000, 0, -1001, 101001, 100016}) EXPECT_FALSE(Rows().Contains(absent)) << absent;
    EXPECT_THROW(Rows().Get(1011), TableKeyNotFound);
}

TEST(Table_normalChapter1, PrintedRows) {
    // Filled by position in the record's field order: id, chapter, level, bg, monster,
    // monsterType, baseTowerCount, hp, bossTime, skillLevel, coin, kjCoin. Reordering the fields
    // would misplace these values.
    const Row cases[] = {
        {1001, "1", "1", "G1", "A01", "A", 15, "5", "20", 0, "100", "0"},
        {1010, "1", "10", "G1", "C03", "C", 25, "200", "30", 3, "1000", "4"},
        {15015, "15", "15", "G4", "C07", "C", 25, "42992494", "30", 3, "337500", "10"},
        {100015, "100", "15", "G12", "C26", "C", 25, "101022459079", "30", 3, "15000000", "23"},
    };
    for (const Row& expected : cases) EXPECT_EQ(At(expected.id), expected) << expected.id;
}

TEST(Table_normalChapter1, EveryFieldIsWellFormed) {
    for (const auto& [key, row] : Rows()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(row.monster.size(), 3u);
        // The image code opens with the type letter; the digit after it is the group checked
        // further down. Boss C12 is thus type C, group 1.
        EXPECT_EQ(row.monster.substr(0, 1), row.monsterType);
        // Checked strictly because std::stoll, used by the other tests, would take "12x" as 12
        // without complaint.
        for (const std::string* text : {&row.hp, &row.bossTime, &row.coin, &row.kjCoin}) EXPECT_TRUE(PlainDecimal(*text));
    }
}

TEST(Table_normalChapter1, SlotLayoutOfEveryChapter) {
    struct Slot { const char* type; int towers; const char* time; int skill; };
    const Slot first[10] = {{"A", 15, "20", 0}, {"A", 15, "20", 1}, {"B", 20, "25", 2}, {"A", 15, "20", 1},
                            {"A", 15, "20", 1}, {"B", 20, "25", 2}, {"A", 15, "20", 1}, {"A", 15, "20", 1},
                            {"B", 20, "25", 2}, {"C", 25, "30", 3}};
    const Slot other[15] = {{"A", 15, "20", 1}, {"A", 15, "20", 1}, {"B", 20, "25", 2}, {"A", 15, "20", 1},
                            {"A", 15, "20", 1}, {"B", 20, "25", 2}, {"A", 15, "20", 1}, {"A", 15, "20", 1},
                            {"B", 20, "25", 3}, {"A", 15, "20", 1}, {"A", 15, "20", 2}, {"B", 20, "25", 3},
                            {"A", 15, "20", 2}, {"A", 15, "20", 2}, {"C", 25, "30", 3}};
    for (const auto& [key, row] : Rows()) {
        // The last three key digits are the level, counted from 1, hence the minus 1. Key 2009
        // reads other[8], a B level with 20 towers, 25 seconds and skill 3.
        const Slot& s = key < 2000 ? first[key % 1000 - 1] : other[key % 1000 - 1];
        EXPECT_EQ(row.monsterType, s.type) << key;
        EXPECT_EQ(row.baseTowerCount, s.towers) << key;
        EXPECT_EQ(row.bossTime, s.time) << key;
        EXPECT_EQ(row.skillLevel, s.skill) << key;
    }
    // Per chapter: 255 swipes and 330 seconds (chapter 1: 175 and 225).
    for (int c = 1; c <= 100; ++c) {
        int swipes = 0, seconds = 0;
        for (int l = 1; l <= LevelCount(c); ++l) {
            swipes += At(c * 1000 + l).baseTowerCount;
            seconds += std::stoi(At(c * 1000 + l).bossTime);
        }
        // Ten A, four B and one C level give 10 × 15 + 4 × 20 + 25 = 255 and 10 × 20 + 4 × 25 + 30
        // = 330; chapter 1 has six, three and one.
        EXPECT_EQ(swipes, c == 1 ? 175 : 255) << c;
        EXPECT_EQ(seconds, c == 1 ? 225 : 330) << c;
    }
}

TEST(Table_normalChapter1, ChaptersThirteenToFortyAsLaidOut) {
    // bg belongs to levels 1 to 14 and bossBg to level 15; in this list they differ in chapter 14
    // alone, where G3 gives way to G2.
    struct Chapter { int c; const char* bg; const char* bossBg; const char* boss; int group; };
    const Chapter chapters[] = {
        {13, "G2", "G2", "C01", 0},   {14, "G3", "G2", "C02", 0},   {15, "G4", "G4", "C07", 0},
        {16, "G5", "G5", "C11", 1},   {17, "G10", "G10", "C12", 1}, {18, "G11", "G11", "C21", 2},
        {19, "G12", "G12", "C22", 2}, {20, "G8", "G8", "C16", 1},   {21, "G9", "G9", "C23", 2},
        {22, "G10", "G10", "C24", 2}, {23, "G11", "G11", "C25", 2}, {24, "G12", "G12", "C26", 2},
        {25, "G1", "G1", "C03", 0},   {26, "G2", "G2", "C04", 0},   {27, "G3", "G3", "C05", 0},
        {28, "G4", "G4", "C06", 0},   {29, "G5", "G5", "C13", 1},   {30, "G6", "G6", "C14", 1},
        {31, "G7", "G7", "C15", 1},   {32, "G1", "G1", "C03", 0},   {33, "G2", "G2", "C04", 0},
        {34, "G3", "G3", "C05", 0},   {35, "G4", "G4", "C06", 0},   {36, "G8", "G8", "C16", 1},
        {37, "G9", "G9", "C23", 2},   {38, "G10", "G10", "C24", 2}, {39, "G11", "G11", "C25", 2},
        {40, "G12", "G12", "C26", 2},
    };
    for (const Chapter& ch : chapters) {
        SCOPED_TRACE(ch.c);
        for (int l = 1; l <= 14; ++l) {
            EXPECT_EQ(At(ch.c * 1000 + l).bg, ch.bg);
            EXPECT_EQ(At(ch.c * 1000 + l).monster[1], char('0' + ch.group));
        }
        EXPECT_EQ(At(ch.c * 1000 + 15).bg, ch.bossBg);
        EXPECT_EQ(At(ch.c * 1000 + 15).monster, ch.boss);
    }
}

TEST(Table_normalChapter1, BackgroundsAndMonsterImages) {
    const std::map<int, std::pair<const char*, const char*>> rows = {
        {1009, {"G1", "B03"}},  {1010, {"G1", "C03"}},  {2010, {"G2", "A01"}},  {2012, {"G2", "B01"}},
        {14015, {"G2", "C02"}}, {17001, {"G10", "A11"}}, {17015, {"G10", "C12"}}, {18001, {"G11", "A21"}},
        {20015, {"G8", "C16"}}, {36001, {"G8", "A11"}}, {37001, {"G9", "A21"}}, {41001, {"G1", "A01"}},
        {41015, {"G1", "C03"}}, {52015, {"G12", "C26"}}, {100015, {"G12", "C26"}}, {89001, {"G1", "A01"}},
    };
    for (const auto& [key, expected] : rows) {
        EXPECT_EQ(At(key).bg, expected.first) << key;
        EXPECT_EQ(At(key).monster, expected.second) << key;
    }
    // Chapters 1 to 12 and 41 to 100 follow the cycle; every level but 14015 shows its chapter's background.
    for (int c = 1; c <= 100; ++c) {
        if (c > 12 && c < 41) continue;
        // From chapter 41 the twelve backgrounds repeat: 52 gives 11 % 12 + 1 = 12, 53 starts
        // again at 1 and 100 ends on 12.
        const int k = c <= 12 ? c : (c - 41) % 12 + 1;
        for (int l = 1; l <= LevelCount(c); ++l) EXPECT_EQ(At(c * 1000 + l).bg, "G" + std::to_string(k)) << c << "/" << l;
    }

    // The counts add up to 1495. G2 has nine chapters of 15 levels plus the odd row 14015, so 136,
    // and G3 lacks that row, so 134.
    const std::map<std::string, int> bgCounts = {{"G1", 115}, {"G2", 136}, {"G3", 134},  {"G4", 135},
                                                 {"G5", 120}, {"G6", 105}, {"G7", 105},  {"G8", 120},
                                                 {"G9", 120}, {"G10", 135}, {"G11", 135}, {"G12", 135}};
    std::map<std::string, int> seenBg, seenMonster;
    for (const auto& [key, row] : Rows()) {
        ++seenBg[row.bg];
        ++seenMonster[row.monster];
    }
    EXPECT_EQ(seenBg, bgCounts);
    // This size check must come before the lookups below, because operator[] adds an entry for a
    // name it does not find. The 46 are 19 bosses and 27 others.
    EXPECT_EQ(seenMonster.size(), 46u);
    // One boss per chapter: 7 × 1 + 3 × 7 + 9 × 8 = 100 appearances.
    for (const char* once : {"C01", "C02", "C07", "C11", "C12", "C21", "C22"}) EXPECT_EQ(seenMonster[once], 1) << once;
    for (const char* seven : {"C13", "C14", "C15"}) EXPECT_EQ(seenMonster[seven], 7) << seven;
    for (const char* eight : {"C03", "C04", "C05", "C06", "C16", "C23", "C24", "C25", "C26"})
        EXPECT_EQ(seenMonster[eight], 8) << eight;
}

TEST(Table_normalChapter1, DpsCheckValues) {
    const std::pair<int, std::int64_t> values[] = {
        {1001, 5},          {1010, 200},          {2001, 60},           {2002, 78},           {2004, 202},
        {2015, 20216},      {3001, 885},          {3015, 300156},       {4001, 13137},        {4004, 27391},
        {4005, 35608},      {4006, 58108},        {4007, 75540},        {4008, 98202},        {4015, 917674},
        {5001, 98202},      {5015, 1518888},      {40001, 821603535},   {40002, 823461304},   {40003, 828152860},
        {40014, 1306158480}, {40015, 1496764116}, {41001, 918174692},   {41002, 920874141},   {41015, 1875143243},
        {42015, 2157558067}, {50015, 4566612937}, {52015, 5467810536},  {81015, 36477568662}, {82001, 27860615745},
        {82002, 27897472786}, {82015, 40131260826}, {100001, 76632073618}, {100008, 80425839735},
        {100015, 101022459079},
    };
    for (const auto& [key, dps] : values) EXPECT_EQ(At(key).hp, std::to_string(dps)) << key;
}

TEST(Table_normalChapter1, DpsChainShape) {
    const std::int64_t int32Max = 2147483647, uint32Max = 4294967295;
    int above31 = 0, above32 = 0, firstAbove31 = 0, firstAbove32 = 0, firstHpAbove31 = 0;
    std::size_t longest = 0;
    for (const auto& [key, row] : Rows()) {
        const std::int64_t v = Num(row.hp);
        longest = std::max(longest, row.hp.size());
        // The counter rises only when the limit is passed, and its old value is zero just once, so
        // the key of the first such row is kept.
        if (v > int32Max && !above31++) firstAbove31 = key;
        if (v > uint32Max && !above32++) firstAbove32 = key;
        // The product with the level's seconds passes the signed 32-bit limit much earlier than
        // the figure itself, at 18015 against 42015.
        if (v * std::stoi(row.bossTime) > int32Max && !firstHpAbove31) firstHpAbove31 = key;
        // The values do not rise throughout: a chapter opens below the boss before it, so rows
        // after the first one above the limit can fall under it again. From 47008 on 803 rows are
        // above, which leaves 14 of the 817 before that key.
        if (key >= 47008) { EXPECT_GT(v, int32Max) << key; }
        if (key >= 54008) { EXPECT_GT(v, uint32Max) << key; }
    }
    EXPECT_EQ(above31, 817);
    EXPECT_EQ(firstAbove31, 42015);
    EXPECT_EQ(above32, 710);
    EXPECT_EQ(firstAbove32, 50015);
    EXPECT_EQ(firstHpAbove31, 18015);
    EXPECT_EQ(longest, 12u);

    for (int c = 2; c <= 100; ++c) {
        for (int l = 2; l <= 15; ++l) EXPECT_LT(Num(At(c * 1000 + l - 1).hp), Num(At(c * 1000 + l).hp)) << c << "/" << l;
        EXPECT_LT(Num(At(c * 1000 + 1).hp), Num(At((c - 1) * 1000 + LevelCount(c - 1)).hp)) << c;
        // Level 8 of a chapter sets the start of the next, so 5001 repeats the 98202 of 4008. The
        // check begins with chapter 3.
        if (c >= 3) { EXPECT_EQ(At(c * 1000 + 1).hp, At((c - 1) * 1000 + 8).hp) << c; }
    }
}

TEST(Table_normalChapter1, RewardsFollowTheirRules) {
    const std::map<int, std::pair<const char*, const char*>> checks = {
        {1001, {"100", "0"}},      {1003, {"300", "1"}},      {1010, {"1000", "4"}},    {2015, {"6000", "4"}},
        {3012, {"10800", "1"}},    {4003, {"4800", "2"}},     {5015, {"37500", "5"}},   {39012, {"1825200", "19"}},
        {40015, {"2400000", "23"}}, {41009, {"1512900", "20"}}, {53001, {"280900", "0"}}, {53003, {"842700", "20"}},
        {64015, {"6144000", "23"}}, {100015, {"15000000", "23"}},
    };
    for (const auto& [key, expected] : checks) {
        EXPECT_EQ(At(key).coin, expected.first) << key;
        EXPECT_EQ(At(key).kjCoin, expected.second) << key;
    }
    std::set<std::string> distinctCoins;
    for (const auto& [key, row] : Rows()) {
        const std::int64_t c = key / 1000, l = key % 1000;
        EXPECT_EQ(Num(row.coin), 100 * c * c * l) << key;
        if (row.monsterType == "A") { EXPECT_EQ(row.kjCoin, "0") << key; }
        distinctCoins.insert(row.coin);
    }
    // Fewer than the 1495 rows because different levels can pay alike: 1004 and 2001 both give
    // 400.
    EXPECT_EQ(distinctCoins.size(), 1296u);

    // Whole-chapter sums (a sweep): 100 × 55 and 7 for chapter 1, 100 × c² × 120 and 5 b(c) + 3 after.
    for (int c = 1; c <= 100; ++c) {
        std::int64_t coins = 0, tech = 0;
        for (int l = 1; l <= LevelCount(c); ++l) {
            coins += Num(At(c * 1000 + l).coin);
            tech += Num(At(c * 1000 + l).kjCoin);
        }
        // b is half the chapter number, kept between 1 and 20. The four B levels give b and the
        // boss b + 3, so chapter 5 has b = 2 and 13 in total.
        const std::int64_t b = std::min(20, std::max(1, c / 2));
        EXPECT_EQ(coins, c == 1 ? 5500 : std::int64_t{12000} * c * c) << c;
        EXPECT_EQ(tech, c == 1 ? 7 : 5 * b + 3) << c;
    }
    // A run in chapter 53 lost after level 5: 100 × 53² × 15 coins and 20 tech coins.
    std::int64_t coins = 0, tech = 0;
    for (int l = 1; l <= 5; ++l) {
        coins += Num(At(53000 + l).coin);
        tech += Num(At(53000 + l).kjCoin);
    }
    EXPECT_EQ(coins, 100 * 53 * 53 * 15);
    EXPECT_EQ(tech, 20);
}

TEST(Table_normalChapter1, ColumnSumsMatchClosedForms) {
    __int128 coins = 0, tech = 0, towers = 0, seconds = 0;
    for (const auto& [key, row] : Rows()) {
        coins += Num(row.coin);
        tech += Num(row.kjCoin);
        towers += row.baseTowerCount;
        seconds += std::stoi(row.bossTime);
    }
    // Σ c² for c = 2..100 = 100·101·201/6 − 1.
    const __int128 squares = std::int64_t{100} * 101 * 201 / 6 - 1;
    // The comparison sits inside EXPECT_TRUE, as the standard streams have no output operator for
    // __int128; a failure therefore shows no sums.
    EXPECT_TRUE(coins == 5500 + 12000 * squares);
    // Σ (5 b(c) + 3): b = 1 for c = 2, 3; ⌊c/2⌋ for 4..40 (2 each of 2..19, one 20); 20 for 41..100.
    const __int128 bSum = 2 * 1 + (2 * (19 * 20 / 2 - 1) + 20) + 60 * 20;
    // bSum is 2 + 398 + 1200 = 1600, so the whole column comes to 7 + 8000 + 297 = 8304.
    EXPECT_TRUE(tech == 7 + 5 * bSum + 3 * 99);
    EXPECT_TRUE(towers == 175 + 99 * 255);
    EXPECT_TRUE(seconds == 225 + 99 * 330);
}

TEST(Table_normalChapter1, ReadsAreCopies) {
    Row copy = Rows().Get(2005);
    EXPECT_EQ(copy, Rows().Get(2005));
    // Changing the copy must leave the table alone, so the next read still has the old 15 towers.
    copy.hp = "1";
    copy.baseTowerCount = 99;
    EXPECT_NE(Rows().Get(2005), copy);
    EXPECT_EQ(Rows().Get(2005).baseTowerCount, 15);
}
