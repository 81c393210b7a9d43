// The mining fight's boss kinds and boss hit points.
#include "tables/Table_MiningFighting_BossHp.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "tables/Table_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Boss = Table_MiningFighting_bossData::Data;

// Checks the boss rows and the boss hit points, both as single samples and as whole columns
// compared with totals or sequences built here. Boss rows are found by kind through FirstOfKind,
// which returns the first match in row order, so the order of the rows decides which boss a reader
// gets. A search without a match yields an empty record, recognised by id 0. Numbers such as hit
// points and fight time are stored as text and converted where they are used.
Boss FirstOfKind(const std::string& kind) {
    return Table_MiningFighting_bossData::Rows().FirstMatch([&](const Boss& b) { return b.bossType == kind; });
}

}  // namespace

TEST(Table_MiningFighting_bossData, EveryReaderOfBoss1GetsRowOne) {
    const Boss b = FirstOfKind("boss_1");
    EXPECT_EQ(b.id, 1);
    EXPECT_EQ(b.grade, "A");
    EXPECT_EQ(b.bgIds, std::vector<std::string>{"G1"});
    EXPECT_EQ(b.monsterIds, std::vector<std::string>{"A01"});
    EXPECT_EQ(b.rewardGoods, (std::vector<std::string>{"Gold", "Population", "Rap"}));
    EXPECT_EQ(b.rewardAmounts, (std::vector<std::string>{"10", "10", "1"}));
    EXPECT_EQ(b.monsterHp, "5");
    EXPECT_EQ(std::stof(b.fightTime), 20.0f);
    EXPECT_EQ(b.skillLevel, 0);
}

// Kind 2 begins after the 18 rows of kind 1, and kind 3 after 9 more: 18 + 1 = 19 and 19 + 9 = 28.
TEST(Table_MiningFighting_bossData, OtherKindsStartAtRows19And28WithoutRewards) {
    const Boss b2 = FirstOfKind("boss_2");
    EXPECT_EQ(b2.id, 19);
    EXPECT_EQ(b2.grade, "B");
    EXPECT_TRUE(b2.rewardGoods.empty());
    EXPECT_TRUE(b2.fightTime.empty());
    const Boss b3 = FirstOfKind("boss_3");
    EXPECT_EQ(b3.id, 28);
    EXPECT_EQ(b3.bgIds, std::vector<std::string>{"G4"});
    EXPECT_EQ(FirstOfKind("boss_4").id, 0);  // no such kind: the empty record
    EXPECT_TRUE(FirstOfKind("boss_4").bgIds.empty());
    const Boss last = Table_MiningFighting_bossData::Rows().Get(46);
    EXPECT_EQ(last.bossType, "boss_3");
    EXPECT_EQ(last.bgIds, std::vector<std::string>{"G12"});
    EXPECT_EQ(last.monsterIds, std::vector<std::string>{"C26"});
}

TEST(Table_MiningFighting_bossData, TranscribedRunsMatchTheDesign) {
    // Backgrounds by row, as the design's runs list them, and the monster codes in the order
    // of the avatar pictures TX-A01 .. TX-C26 (rows 21 to 66 of the icon table).
    std::string bgs;
    std::vector<std::string> monsters;
    int perGrade[3] = {};
    for (const auto& [id, b] : Table_MiningFighting_bossData::Rows()) {
        // These two must stop the test on failure, because the first elements are read right
        // below.
        ASSERT_EQ(b.bgIds.size(), 1u);
        ASSERT_EQ(b.monsterIds.size(), 1u);
        bgs += b.bgIds[0] + ",";
        monsters.push_back(b.monsterIds[0]);
        // The grade letter fixes the kind: 'B' - 'A' + 1 = 2 gives "boss_2". Grades have to stay
        // within A to C, as perGrade has three slots.
        EXPECT_EQ(b.bossType, "boss_" + std::to_string(b.grade[0] - 'A' + 1));
        ++perGrade[b.grade[0] - 'A'];
    }
    std::string expectedBgs;
    // Nine backgrounds of three rows each fill rows 1 to 27; the runs of 7, 6 and 6 below fill
    // rows 28 to 46.
    for (const char* g : {"G1", "G2", "G5", "G6", "G9", "G10", "G3", "G7", "G11"})
        for (int i = 0; i < 3; ++i) expectedBgs += std::string(g) + ",";
    for (int i = 0; i < 7; ++i) expectedBgs += "G4,";
    for (int i = 0; i < 6; ++i) expectedBgs += "G8,";
    for (int i = 0; i < 6; ++i) expectedBgs += "G12,";
    EXPECT_EQ(bgs, expectedBgs);
    EXPECT_EQ(perGrade[0], 18);
    EXPECT_EQ(perGrade[1], 9);
    EXPECT_EQ(perGrade[2], 19);
    std::vector<std::string> avatarCodes;
    // Rows 21 to 66 are 46 icons, one for each boss row. Dropping the first three characters turns
    // "TX-A01" into the code "A01".
    for (int row = 21; row <= 66; ++row) avatarCodes.push_back(Table_icon::Rows().At(row).name.substr(3));
    EXPECT_EQ(monsters, avatarCodes);
}

TEST(Table_MiningFighting_BossHp, ChapterFiveToHundred) {
    const auto& rows = Table_MiningFighting_BossHp::Rows();
    const auto first = rows.Get(1);
    EXPECT_EQ(first.chapter, "5");
    EXPECT_EQ(first.baseHp, "60000");
    EXPECT_EQ(first.hpGrowth, "10000");
    const auto last = rows.Get(96);
    EXPECT_EQ(last.chapter, "100");
    EXPECT_EQ(last.baseHp, "50577168000");
    EXPECT_EQ(last.hpGrowth, "8429528000");
    // The reader's first match by the highest chapter, written as text.
    using Hp = Table_MiningFighting_BossHp::Data;
    // The chapter is compared as text, so the caller must write it just as the table does, without
    // padding. Chapters 4 and 101 lie just outside the table and give the empty record.
    EXPECT_EQ(rows.FirstMatch([](const Hp& r) { return r.chapter == "42"; }).baseHp, "698274000");
    EXPECT_EQ(rows.FirstMatch([](const Hp& r) { return r.chapter == "4"; }).id, 0);
    EXPECT_EQ(rows.FirstMatch([](const Hp& r) { return r.chapter == "101"; }).id, 0);
}

TEST(Table_MiningFighting_BossHp, TranscribedHitPointsAddUpToTheDesignTotal) {
    long long sumBase = 0, sumGrowth = 0;
    for (const auto& [id, r] : Table_MiningFighting_BossHp::Rows()) {
        // Row 1 is chapter 5 and row 96 is chapter 100.
        EXPECT_EQ(std::stoi(r.chapter), id + 4);
        // The later values exceed 32 bits, for example 50577168000 for chapter 100, so they are
        // parsed as long long.
        const long long base = std::stoll(r.baseHp), growth = std::stoll(r.hpGrowth);
        // Base hit points are six times the growth, as in row 1 with 60000 and 10000. This ties a
        // typing error to its row, which the totals below could not do.
        EXPECT_EQ(growth * 6, base) << id;
        sumBase += base;
        sumGrowth += growth;
    }
    // Sum of the 96 design values, chapters 5 to 100.
    EXPECT_EQ(sumBase, 878696772000LL);
    EXPECT_EQ(sumGrowth, 146449462000LL);
}
