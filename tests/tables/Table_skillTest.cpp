// The chapter and ranked endless skill tables: transcription, fixed rows, lookup by name.
#include "tables/Table_endless_skill.h"
#include "tables/Table_skill.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Totals over a whole table, used as a checksum of the typed-in rows. The text sizes are bytes,
// not characters: in UTF-8 a Chinese character here takes three, so 探云手 counts as 9.
struct Totals {
    int values = 0;
    std::size_t nameBytes = 0;
    std::size_t descBytes = 0;
};

// Walks a table once, checks that ids run from 1 without gaps and match their keys, and returns
// the totals. Sums do not depend on row order, which is why the callers also pin single rows.
template <class Table>
Totals TotalsOf() {
    Totals t;
    int expectedId = 1;
    for (const auto& [id, row] : Table::Rows()) {
        EXPECT_EQ(id, expectedId++);
        EXPECT_EQ(row.id, id);
        // Starting from t.values carries the sum on from the previous rows instead of beginning
        // again at 0.
        t.values = std::accumulate(row.buffValues.begin(), row.buffValues.end(), t.values);
        t.nameBytes += row.name.size();
        t.descBytes += row.desc.size();
        // Buff rows give one amount per buff kind.
        if (!row.buffTypes.empty() && row.className != "RankEndlessTechniqueUp") {
            // The amounts are paired with the kinds by position, as in the chapter's row 6 with
            // kinds {2, 5} and amounts {10, 10}. Rows without kinds may still hold amounts, so
            // they are not compared.
            EXPECT_EQ(row.buffTypes.size(), row.buffValues.size()) << id;
        }
    }
    return t;
}

}  // namespace

TEST(Table_skill, MatchesItsTranscription) {
    ASSERT_EQ(Table_skill::Rows().Count(), 17u);
    const Totals t = TotalsOf<Table_skill>();
    EXPECT_EQ(t.values, 278);
    EXPECT_EQ(t.nameBytes, 186u);
    EXPECT_EQ(t.descBytes, 629u);

    // Row 10 is the only chapter row with an extraText; the loop below holds the others to an
    // empty one.
    const auto& goldAura = Table_skill::Rows().At(10);
    EXPECT_EQ(goldAura.name, "探云手");
    EXPECT_EQ(goldAura.level, 99);
    EXPECT_TRUE(goldAura.buffTypes.empty());
    EXPECT_TRUE(goldAura.buffValues.empty());
    // Exact float comparison is fine here, as 20 and -1 have exact float representations.
    EXPECT_EQ(goldAura.duration, 20.0f);
    EXPECT_EQ(goldAura.className, "GoldAura");
    EXPECT_EQ(goldAura.extraText, "{0}/10000");
    for (const auto& [id, row] : Table_skill::Rows()) {
        if (id != 10) {
            EXPECT_EQ(row.extraText, "") << id;
        }
    }

    const auto& artifact = Table_skill::Rows().At(6);
    EXPECT_EQ(artifact.className, "Artifact");
    EXPECT_EQ(artifact.buffTypes, (std::vector<int>{2, 5}));
    EXPECT_EQ(artifact.buffValues, (std::vector<int>{10, 10}));
    EXPECT_EQ(artifact.selectType, 2);

    const auto& rage = Table_skill::Rows().At(8);
    EXPECT_EQ(rage.buffTypes, std::vector<int>{7});
    EXPECT_EQ(rage.duration, 20.0f);
    EXPECT_EQ(rage.selectType, 3);
    EXPECT_EQ(Table_skill::Rows().At(11).className, "ZorbitLevelUp");
    EXPECT_EQ(Table_skill::Rows().At(17).icon, "9");
    EXPECT_EQ(Table_skill::Rows().At(1).duration, -1.0f);
}

// Any edit to a name, description or amount in the ranked table has to be matched by new totals
// here.
TEST(Table_endless_skill, MatchesItsTranscription) {
    ASSERT_EQ(Table_endless_skill::Rows().Count(), 17u);
    const Totals t = TotalsOf<Table_endless_skill>();
    EXPECT_EQ(t.values, 167);
    EXPECT_EQ(t.nameBytes, 255u);
    EXPECT_EQ(t.descBytes, 633u);
    for (const auto& [id, row] : Table_endless_skill::Rows()) {
        EXPECT_EQ(row.extraText, "") << id;
        EXPECT_EQ(row.duration, -1.0f) << id;
    }
    // Technique rows: odd ids raise by one, even ids by two.
    for (int id = 7; id <= 14; ++id) {
        const auto& row = Table_endless_skill::Rows().At(id);
        EXPECT_EQ(row.className, "RankEndlessTechniqueUp");
        // Integer division pairs the ids: 7 and 8 give kind 1, 9 and 10 give kind 2, and 13 and 14
        // give kind 4.
        EXPECT_EQ(row.buffTypes, std::vector<int>{(id - 7) / 2 + 1}) << id;
        EXPECT_EQ(row.buffValues, std::vector<int>{id % 2 ? 1 : 2}) << id;
    }
    EXPECT_EQ(Table_endless_skill::Rows().At(12).icon, "zscs2");
    EXPECT_EQ(Table_endless_skill::Rows().At(15).selectType, 1);
    EXPECT_EQ(Table_endless_skill::Rows().At(16).selectType, 0);
}

// The same name exists in both tables but leads to different classes, so a caller must look it up
// in the table of the mode being played.
TEST(Table_skill, LookupByNameDependsOnTheTable) {
    const SkillTableData* chapter = Table_skill::FindByName("攻击强化Ⅰ");
    const SkillTableData* ranked = Table_endless_skill::FindByName("攻击强化Ⅰ");
    // FindByName returns null for an unknown name. ASSERT ends the test here, before the pointers
    // are dereferenced below.
    ASSERT_NE(chapter, nullptr);
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ(chapter->className, "BuffSkill");
    EXPECT_EQ(ranked->className, "rankDpsAdd");

    // The names the swipe handling spends its next-spawn promotion by.
    const std::vector<std::pair<const char*, int>> promotions = {{"进阶Ⅰ", 9}, {"进阶Ⅱ", 16}, {"进阶Ⅲ", 17}};
    for (const auto& [name, id] : promotions) {
        ASSERT_NE(Table_skill::FindByName(name), nullptr) << name;
        EXPECT_EQ(Table_skill::FindByName(name)->id, id);
    }
    // The ranked table has a single promotion without a numeral. The same text finds nothing in
    // the chapter table, where it is only the beginning of three longer names.
    EXPECT_EQ(Table_endless_skill::FindByName("进阶")->id, 5);
    EXPECT_EQ(Table_endless_skill::FindByName("佐比特强化Ⅰ")->id, 15);
    EXPECT_EQ(Table_skill::FindByName(Table_skill::Rows().At(6).name)->id, 6);

    EXPECT_EQ(Table_skill::FindByName("进阶"), nullptr);          // exact match only
    EXPECT_EQ(Table_endless_skill::FindByName("怒火"), nullptr);  // chapter-only skill
    EXPECT_EQ(Table_skill::FindByName(""), nullptr);
}

TEST(Table_skill, NamesAreUniqueWithinEachTable) {
    // If two rows shared a name, the lookup could return only one of them, and the other row's id
    // would then differ.
    for (const auto& [id, row] : Table_skill::Rows()) EXPECT_EQ(Table_skill::FindByName(row.name)->id, id);
    for (const auto& [id, row] : Table_endless_skill::Rows()) EXPECT_EQ(Table_endless_skill::FindByName(row.name)->id, id);
}
