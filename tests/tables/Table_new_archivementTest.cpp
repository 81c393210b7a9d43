// Both editions of the achievement stage table and the achievement kind texts.
#include "tables/Achieve.h"
#include "tables/Table_archievementStatic.h"
#include "tables/Table_archivement.h"
#include "tables/Table_new_archivement.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TextDigest.h"

namespace {

using Stage = Table_new_archivement::Data;

struct Totals {
    // target and coin need 64 bits: a single target already reaches 24576000000.
    long long target = 0, coin = 0, paid = 0, zorbit = 0;
    bool operator==(const Totals&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show both totals when they
// differ, instead of raw bytes.
void PrintTo(const Totals& t, std::ostream* os) {
    *os << "{target " << t.target << ", coin " << t.coin << ", paid " << t.paid << ", zorbit " << t.zorbit << "}";
}

template <class Table>
Totals Sum() {
    Totals t;
    for (const auto& [id, r] : Table::Rows()) {
        t.target += std::stoll(r.target);
        t.coin += std::stoll(r.coin);
        // Widened before the multiplication so that the product is 64-bit too. A stage with zorbit
        // 5 and num 6 adds 30 to paid but 5 to zorbit.
        t.paid += static_cast<long long>(r.zorbit) * r.num;
        t.zorbit += r.zorbit;
    }
    return t;
}

// The walk the achievement records make at set-up: per kind, (first id, highest level).
template <class Table>
std::map<int, std::pair<int, int>> WalkKinds() {
    std::map<int, std::pair<int, int>> kinds;
    for (const auto& [id, r] : Table::Rows()) {
        // try_emplace stores (id, level) for a kind met for the first time and leaves an existing
        // entry alone, so first stays the id where the kind began while second moves up with the
        // levels.
        auto [it, fresh] = kinds.try_emplace(r.type, id, r.level);
        if (!fresh) {
            EXPECT_EQ(r.level, it->second.second + 1) << "id " << id;  // contiguous, 1..n, no gaps
            it->second.second = r.level;
        } else {
            EXPECT_EQ(r.level, 1) << "id " << id;
        }
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.flag, 1);
        EXPECT_GE(r.num, 1);
    }
    return kinds;
}

// Compares one stage field by field; target and coin are matched as text, so a different spelling
// of the same number fails.
void ExpectStage(const Stage& s, int type, const char* target, const char* coin, int zorbit, int num, int level) {
    EXPECT_EQ(s.type, type) << s.id;
    EXPECT_EQ(s.target, target) << s.id;
    EXPECT_EQ(s.coin, coin) << s.id;
    EXPECT_EQ(s.zorbit, zorbit) << s.id;
    EXPECT_EQ(s.num, num) << s.id;
    EXPECT_EQ(s.level, level) << s.id;
}

}  // namespace

TEST(Table_new_archivement, WalkGivesFirstIdAndStageCountOfEveryKind) {
    // Pairs are first id and stage count. The kinds lie end to end: kind 1 takes ids 0 to 15, so
    // kind 2 starts at 16, and 294 + 26 = 320 is the row count.
    const std::map<int, std::pair<int, int>> expected = {
        {1, {0, 16}},    {2, {16, 12}},   {3, {28, 100}},  {4, {128, 12}},  {5, {140, 24}},  {6, {164, 12}},
        {7, {176, 12}},  {8, {188, 29}},  {9, {217, 5}},   {10, {222, 12}}, {11, {234, 12}}, {12, {246, 12}},
        {13, {258, 12}}, {14, {270, 12}}, {15, {282, 12}}, {16, {294, 26}}};
    EXPECT_EQ(WalkKinds<Table_new_archivement>(), expected);
}

TEST(Table_new_archivement, StagesAsDesigned) {
    const auto& rows = Table_new_archivement::Rows();
    ExpectStage(rows.Get(0), 1, "5", "10000", 1, 2, 1);
    ExpectStage(rows.Get(15), 1, "20", "5890000", 5, 6, 16);
    ExpectStage(rows.Get(28), 3, "1010", "10000", 1, 2, 1);
    ExpectStage(rows.Get(29), 3, "2015", "20000", 1, 2, 2);
    // Ids within a kind are its first id plus level minus 1: kind 3 starts at 28, so its level 20
    // is row 47.
    ExpectStage(rows.Get(28 + 19), 3, "20015", "9560000", 4, 2, 20);
    ExpectStage(rows.Get(127), 3, "100015", "89560000", 4, 2, 100);
    ExpectStage(rows.Get(163), 5, "5900", "13010000", 7, 2, 24);
    ExpectStage(rows.Get(187), 7, "24576000000", "2330000", 5, 2, 12);
    ExpectStage(rows.Get(188 + 21), 8, "400", "11230000", 10, 10, 22);
    ExpectStage(rows.Get(188 + 22), 8, "430", "12120000", 11, 2, 23);
    ExpectStage(rows.Get(216), 8, "610", "17460000", 11, 4, 29);
    ExpectStage(rows.Get(221), 9, "6", "1500000", 2, 2, 5);
    ExpectStage(rows.Get(319), 16, "3900", "11700000", 4, 2, 26);
    EXPECT_FALSE(rows.Contains(320));
    // Row i is the (i + 1)-th row in row order.
    EXPECT_EQ(rows[140].second.id, 140);
}

TEST(Table_new_archivement, RowsMatchTheDesignTotals) {
    // Totals of the 320 design rows, computed from the ladders independently of this code.
    EXPECT_EQ(Sum<Table_new_archivement>(), (Totals{35802950168LL, 4558710000LL, 2562, 1091}));
}

TEST(Table_archivement, WalkOfTheFirstEdition) {
    const auto kinds = WalkKinds<Table_archivement>();
    ASSERT_EQ(kinds.size(), 16u);
    // This edition gives kind 1 twelve stages instead of sixteen, so the later kinds start at
    // lower ids.
    EXPECT_EQ(kinds.at(1), std::make_pair(0, 12));
    EXPECT_EQ(kinds.at(2), std::make_pair(12, 12));
    EXPECT_EQ(kinds.at(9), std::make_pair(184, 5));
    EXPECT_EQ(kinds.at(16), std::make_pair(261, 26));
}

TEST(Table_archivement, StagesAsDesigned) {
    const auto& rows = Table_archivement::Rows();
    ExpectStage(rows.Get(0), 1, "5", "10000", 1, 2, 1);
    ExpectStage(rows.Get(171), 7, "24576000000", "2330000", 5, 2, 12);
    ExpectStage(rows.Get(183), 8, "100", "2330000", 10, 1, 12);
    ExpectStage(rows.Get(286), 16, "3900", "11700000", 4, 2, 26);
    EXPECT_FALSE(rows.Contains(287));
    EXPECT_FALSE(rows.Contains(-1));
    EXPECT_EQ(Sum<Table_archivement>(), (Totals{35802899404LL, 4267330000LL, 1565, 820}));
}

TEST(Table_archivement, EveryKindIsTheStartOfTheCurrentLadder) {
    const auto oldKinds = WalkKinds<Table_archivement>();
    const auto newKinds = WalkKinds<Table_new_archivement>();
    for (const auto& [type, firstAndCount] : oldKinds) {
        // Stages are paired by kind and level, since the ids differ: stage 12 of kind 8 is row 183
        // in the first edition and row 199 in the current one. Extra stages of the current ladder
        // are not looked at.
        for (int stage = 1; stage <= firstAndCount.second; ++stage) {
            const Stage o = Table_archivement::Rows().Get(firstAndCount.first + stage - 1);
            const Stage n = Table_new_archivement::Rows().Get(newKinds.at(type).first + stage - 1);
            // The id is left out of the comparison because it depends on where the kind starts.
            EXPECT_EQ(std::tie(o.type, o.target, o.coin, o.zorbit, o.num, o.level, o.flag),
                      std::tie(n.type, n.target, n.coin, n.zorbit, n.num, n.level, n.flag))
                << "kind " << type << " stage " << stage;
        }
    }
}

TEST(Table_archievementStatic, SixteenKindTextsInOrder) {
    const auto& rows = Table_archievementStatic::Rows();
    ASSERT_EQ(rows.Count(), 16u);
    // The enum values serve as the table's keys, so renumbering Achieve without moving the rows
    // would pair kinds with the wrong texts.
    EXPECT_EQ(rows.At(static_cast<int>(Achieve::UNLOCK_ZORBIT)).desc, "佐比特解锁数量");
    EXPECT_EQ(rows.At(static_cast<int>(Achieve::NORMAL_LEVEL_PASS)).desc, "主线通过关卡");
    EXPECT_EQ(rows.At(static_cast<int>(Achieve::USE_POWER)).desc, "累计消耗体力");
    EXPECT_THROW(rows.At(0), TableKeyNotFound);
    std::string all;
    for (const auto& [id, r] : rows) {
        EXPECT_EQ(r.desc.find('{'), std::string::npos);  // no placeholder: formatting keeps it unchanged
        all += r.desc + "\n";
    }
    EXPECT_EQ(TextDigest(all), 0x9383e660a209bbb1ULL);
}
