// Every general design table: row count, keys equal to the first field, and no row just
// outside its key range (a lookup there fails with the typed error, a try-lookup gives the
// empty record).
#include "tables/Table_Goods.h"
#include "tables/Table_MiningFighting_BossHp.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "tables/Table_MiningFighting_selectLevel.h"
#include "tables/Table_RankEndlessArtifact.h"
#include "tables/Table_archievementStatic.h"
#include "tables/Table_archivement.h"
#include "tables/Table_artifact.h"
#include "tables/Table_constant.h"
#include "tables/Table_icon.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_new_archivement.h"
#include "tables/Table_tower.h"
#include "tables/Table_zorbitStatic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs one shared shape check over twelve integer-keyed tables, then looks at three tables on
// their own. Ascending packs a table's name and expected key range into a Shape, whose check
// closure reads the rows only when the parameterized test calls it. The separate tests cover the
// level-selection weights, the tower names and the constant table, which is keyed by text and has
// no rows.
struct Shape {
    std::string table;
    std::function<void()> check;
};

// Integer-keyed table with keys first..last in ascending row order.
template <class Table>
Shape Ascending(const char* name, int first, int last) {
    // The closure captures by value because it runs long after Ascending has returned and its
    // parameters are gone.
    return {name, [=] {
        const auto& rows = Table::Rows();
        // Both ends count: Goods with keys 1 to 26 needs 26 rows, new_archivement with keys 0 to
        // 319 needs 320.
        ASSERT_EQ(rows.Count(), static_cast<std::size_t>(last - first + 1));
        int expected = first;
        for (const auto& [key, row] : rows) {
            EXPECT_EQ(key, expected);
            ++expected;
        }
        EXPECT_THROW(rows.Get(first - 1), TableKeyNotFound);
        EXPECT_THROW(rows.Get(last + 1), TableKeyNotFound);
        typename Table::Row out;
        // Loading a real row first means that the failed TryGet has to overwrite the record, not
        // just leave it alone.
        out = rows.Get(first);
        EXPECT_FALSE(rows.TryGet(last + 1, out));
        EXPECT_EQ(out.id, 0);  // the empty record that callers test by its id
    }};
}

class GeneralTableShape : public ::testing::TestWithParam<Shape> {};

// A failed ASSERT inside check leaves only the closure, so nothing that relies on its success may
// follow the call here.
TEST_P(GeneralTableShape, HoldsExactlyItsKeysInRowOrder) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Tables, GeneralTableShape,
    ::testing::Values(Ascending<Table_Goods>("Goods", 1, 26), Ascending<Table_zorbitStatic>("zorbitStatic", 1, 20),
                      Ascending<Table_mining_skill>("mining_skill", 1, 14),
                      Ascending<Table_MiningFighting_BossHp>("MiningFighting_BossHp", 1, 96),
                      Ascending<Table_MiningFighting_bossData>("MiningFighting_bossData", 1, 46),
                      Ascending<Table_new_archivement>("new_archivement", 0, 319),
                      Ascending<Table_archievementStatic>("archievementStatic", 1, 16),
                      Ascending<Table_icon>("icon", 1, 67), Ascending<Table_archivement>("archivement", 0, 286),
                      Ascending<Table_RankEndlessArtifact>("RankEndlessArtifact", 0, 29),
                      Ascending<Table_artifact>("artifact", 0, 9), Ascending<Table_tower>("tower", 1, 16)),
    [](const auto& info) { return info.param.table; });

}  // namespace

TEST(Table_MiningFighting_selectLevel, CountBoundsTheSelectionLevel) {
    const auto& rows = Table_MiningFighting_selectLevel::Rows();
    ASSERT_EQ(rows.Count(), 4u);
    // Transcription check: every row's weights are percentages.
    int level = 0;
    for (const auto& [key, row] : rows) {
        // The macro evaluates its arguments once, so the increment is safe here; the keys must run
        // 1, 2, 3, 4.
        EXPECT_EQ(key, ++level);
        EXPECT_EQ(row.level, key);
        EXPECT_EQ(row.weight1 + row.weight2 + row.weight3, 100);
    }
    EXPECT_EQ(rows.At(2).weight3, 10);
    EXPECT_EQ(rows.At(4).weight1, 0);
    EXPECT_FALSE(rows.Contains(0));
}

TEST(Table_tower, NamesAreTheWeaponTextKeys) {
    EXPECT_EQ(Table_tower::Rows().At(1).name, "tower_1");
    EXPECT_EQ(Table_tower::Rows().At(16).name, "tower_16");
}

TEST(Table_constant, NoConstantIsDefined) {
    const auto& rows = Table_constant::Rows();
    EXPECT_EQ(rows.Count(), 0u);
    // Both fields start with text, so that empty fields afterwards show the failed lookup cleared
    // them.
    Table_constant::Data out{"x", "y"};
    EXPECT_FALSE(rows.TryGet("anything", out));
    EXPECT_TRUE(out.key.empty() && out.value.empty());
    EXPECT_THROW(rows.Get("anything"), TableKeyNotFound);
}
