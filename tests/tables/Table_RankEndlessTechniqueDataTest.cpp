// The ranked endless techniques and the two artifact ladders.
#include "tables/Table_RankEndlessArtifact.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "tables/Table_artifact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TextDigest.h"

namespace {

// Recomputes the technique rows from whole-number formulas and compares them with the table, then
// does the same for two artifact ladders. Technique rows are keyed by the text "type|level", so
// lookups depend on the exact spelling and enumeration follows row order, not sorted order.
// FloatOfPercent supplies the expected fractions, and ExpectLadder checks either artifact table
// given its bonus per level. The endless ladder takes its names from the ten-level one, so a
// renamed artifact must change in both.
const auto& Techniques() { return Table_RankEndlessTechniqueData::Rows(); }

// The nearest float to the decimal fraction percent / 100, as the text "0.06" reads.
float FloatOfPercent(int percent) {
    // A remainder below ten needs a leading zero: 6 becomes "0.06", while 120 becomes "1.20".
    const std::string text = std::to_string(percent / 100) + "." + (percent % 100 < 10 ? "0" : "") +
                             std::to_string(percent % 100);
    return std::strtof(text.c_str(), nullptr);
}

// Both artifact tables: key level - 1, both bonuses percentPerLevel × level.
template <class Table>
void ExpectLadder(int percentPerLevel) {
    for (const auto& [key, r] : Table::Rows()) {
        EXPECT_EQ(r.id, key);
        EXPECT_EQ(r.level, key + 1);
        // With 10 per level, key 9 is level 10 and gives 100; with 5 per level, key 29 is level 30
        // and gives 150.
        EXPECT_EQ(r.atk, percentPerLevel * r.level);
        EXPECT_EQ(r.critDamage, percentPerLevel * r.level);
    }
}

}  // namespace

TEST(Table_RankEndlessTechniqueData, EnumeratesTypes1_2_5_3ByRisingLevel) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : Techniques()) {
        EXPECT_EQ(row.key, key);
        keys.push_back(key);
    }
    std::vector<std::string> expected;
    // Type 5 stands before type 3 in the table and type 4 has no rows, so this list must not be
    // sorted. Four types of 20 levels make 80 keys.
    for (int type : {1, 2, 5, 3})
        for (int level = 1; level <= 20; ++level) expected.push_back(std::to_string(type) + "|" + std::to_string(level));
    EXPECT_EQ(keys, expected);
}

TEST(Table_RankEndlessTechniqueData, EveryRowFromIntegerArithmetic) {
    for (int level = 1; level <= 20; ++level) {
        // Integer division makes steps of four levels: levels 1 to 4 give 1, level 5 gives 2, and
        // levels 17 to 20 give 5.
        const int count = (level + 3) / 4;
        // The percentage climbs by 4 up to level 17 (10 + 4 * 16 = 74), then goes on from 80 at
        // level 18 by 6, reaching 92 at level 20.
        const int mergePercent = level <= 17 ? 10 + 4 * (level - 1) : 80 + 6 * (level - 18);
        const struct {
            int type;
            const char* name;
            const char* icon;
            int count;
            int percent;
            std::string info;
        } expected[] = {
            {1, "战力", "kj_gj", count, 6 * level,
             "最高阶的" + std::to_string(count) + "个佐比特战力提升" + std::to_string(6 * level) + "%"},
            {2, "暴击", "jn_bj", count, 4 * level,
             "最高阶的" + std::to_string(count) + "个佐比特暴击几率提升" + std::to_string(4 * level) + "%"},
            {3, "连击", "kj_gs", count, 4 * level,
             "最高阶的" + std::to_string(count) + "个佐比特有" + std::to_string(4 * level) + "%几率攻击两次"},
            {5, "合体伤害", "kj_hc", 0, mergePercent,
             "每次合体后，额外造成阵容伤害的" + std::to_string(mergePercent) + "%"},
        };
        for (const auto& e : expected) {
            const std::string key = std::to_string(e.type) + "|" + std::to_string(level);
            const auto row = Techniques().Get(key);
            EXPECT_EQ(row.name, e.name) << key;
            EXPECT_EQ(row.iconName, e.icon) << key;
            EXPECT_EQ(row.count, e.count) << key;
            // The comparison is exact, so the table must hold the float nearest to the decimal,
            // not one gathered by repeated addition.
            EXPECT_EQ(row.value, FloatOfPercent(e.percent)) << key;
            EXPECT_EQ(row.info, e.info) << key;
        }
    }
}

TEST(Table_RankEndlessTechniqueData, SamplesAsDesigned) {
    EXPECT_EQ(Techniques().At("1|4").count, 1);
    EXPECT_EQ(Techniques().At("1|5").count, 2);
    EXPECT_EQ(Techniques().At("1|5").info, "最高阶的2个佐比特战力提升30%");
    EXPECT_EQ(Techniques().At("1|1").info, "最高阶的1个佐比特战力提升6%");
    EXPECT_EQ(Techniques().At("1|20").info, "最高阶的5个佐比特战力提升120%");
    EXPECT_EQ(Techniques().At("1|20").value, 1.2f);
    EXPECT_EQ(Techniques().At("5|17").value, 0.74f);
    EXPECT_EQ(Techniques().At("5|18").value, 0.80f);
    EXPECT_EQ(Techniques().At("5|18").info, "每次合体后，额外造成阵容伤害的80%");
    EXPECT_EQ(Techniques().At("5|20").info, "每次合体后，额外造成阵容伤害的92%");
    EXPECT_EQ(Techniques().At("3|20").info, "最高阶的5个佐比特有80%几率攻击两次");
    EXPECT_EQ(Techniques().At("2|1").info, "最高阶的1个佐比特暴击几率提升4%");
}

TEST(Table_RankEndlessTechniqueData, KeysWithoutRows) {
    // Besides missing types and levels, the list holds "1|01", " 1|1" and "1| 1": they spell the
    // numbers of a real row but are different text, so they must not match.
    for (const char* key : {"4|1", "4|20", "1|0", "1|21", "5|21", "1|01", " 1|1", "1| 1", "Atk|1", ""})
        EXPECT_FALSE(Techniques().Contains(key)) << key;
    EXPECT_THROW(Techniques().Get("4|1"), TableKeyNotFound);
}

TEST(Table_RankEndlessTechniqueData, HighestLevelOfEachType) {
    // As the technique data finds it: split every key at '|' and keep the largest level of the type.
    auto highest = [](int type) {
        // Starting at 0 gives a type without rows the answer 0, as type 4 shows.
        int best = 0;
        for (const auto& [key, row] : Techniques()) {
            const auto bar = key.find('|');
            // Levels are compared as numbers; as text, "9" would rank above "20".
            if (std::stoi(key.substr(0, bar)) == type) best = std::max(best, std::stoi(key.substr(bar + 1)));
        }
        return best;
    };
    for (int type : {1, 2, 3, 5}) EXPECT_EQ(highest(type), 20) << type;
    EXPECT_EQ(highest(4), 0);
}

TEST(Table_artifact, TenChapterLevels) {
    const auto& rows = Table_artifact::Rows();
    const auto last = rows.Get(9);
    EXPECT_EQ(last.name, "青龙偃月刀");
    EXPECT_EQ(last.level, 10);
    EXPECT_EQ(last.atk, 100);
    EXPECT_EQ(last.critDamage, 100);
    EXPECT_EQ(rows.At(0).name, "板砖");
    EXPECT_FALSE(rows.Contains(10));
    ExpectLadder<Table_artifact>(10);
    std::string names;
    // The line break after each name keeps the boundaries in the digest, so moving a character
    // from one name to the next changes it.
    for (const auto& [key, r] : rows) names += r.name + "\n";
    EXPECT_EQ(TextDigest(names), 0x3bd2776894b97590ULL);  // the ten names as the design lists them
}

TEST(Table_RankEndlessArtifact, ThirtyLevelsAtHalfTheBonus) {
    const auto& rows = Table_RankEndlessArtifact::Rows();
    const auto last = rows.Get(29);
    EXPECT_EQ(last.name, "青龙偃月刀");
    EXPECT_EQ(last.level, 30);
    EXPECT_EQ(last.atk, 150);
    EXPECT_EQ(last.critDamage, 150);
    EXPECT_FALSE(rows.Contains(30));
    EXPECT_EQ(rows.At(3).atk, 20);
    EXPECT_EQ(Table_artifact::Rows().At(3).atk, 40);
    ExpectLadder<Table_RankEndlessArtifact>(5);
    // The keys stop at 9 in the shorter table, so levels 11 to 30 all keep the name of its tenth
    // artifact.
    for (const auto& [key, r] : rows)
        EXPECT_EQ(r.name, Table_artifact::Rows().At(std::min(key, 9)).name) << key;
}
