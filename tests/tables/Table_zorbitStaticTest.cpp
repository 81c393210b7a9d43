// The Zorbit kinds, the goods codes and the mining skills.
#include "tables/Table_Goods.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_zorbitStatic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextDigest.h"

TEST(Table_zorbitStatic, WorthDoublesAndPriceRisesBy50PerKind) {
    const auto& rows = Table_zorbitStatic::Rows();
    // The highest unit level of the game is one more than the number of kinds.
    EXPECT_EQ(rows.Count() + 1, 21u);
    for (int kind = 1; kind <= 20; ++kind) {
        const auto& row = rows.At(kind);
        // Kind 1 is worth 1 << 0 = 1 and kind 20 is worth 1 << 19 = 524288. Worth and price are
        // stored as text, so they are parsed first.
        EXPECT_EQ(std::stoi(row.worth), 1 << (kind - 1)) << kind;
        // The price starts at 50 * 2 = 100 for kind 1 and reaches 50 * 21 = 1050 for kind 20.
        EXPECT_EQ(std::stoi(row.unlockPrice), 50 * (kind + 1)) << kind;
    }
    EXPECT_EQ(rows.At(1).worth, "1");
    EXPECT_EQ(rows.At(20).worth, "524288");
    EXPECT_EQ(rows.At(1).unlockPrice, "100");
    EXPECT_EQ(rows.At(20).unlockPrice, "1050");
}

// The first and last rows are spelled out so that a wrong text shows up readably; the digest test
// covers every kind but can only say that something differs.
TEST(Table_zorbitStatic, FirstAndLastKinds) {
    const auto first = Table_zorbitStatic::Rows().Get(1);
    EXPECT_EQ(first.name, "初心者佐比特");
    EXPECT_EQ(first.desc, "拥有杰出天赋的见习射手");
    EXPECT_EQ(first.form, "弓形态初阶");
    EXPECT_EQ(first.profession, "见习射手");
    EXPECT_EQ(first.attackName, "基础射击");
    EXPECT_EQ(first.line1, "你要来一发么~");
    EXPECT_EQ(first.line2, "开启工厂，慢慢赚钱");
    const auto last = Table_zorbitStatic::Rows().Get(20);
    EXPECT_EQ(last.name, "大魔导佐比特");
    EXPECT_EQ(last.profession, "支配者");
    EXPECT_EQ(last.line2, "上古力量，在我体内涌动");
}

// The digest depends on the field order, the separators and the row order as well as on the texts.
// An intended change of wording therefore needs a new digest, taken from the design rows and not
// from the table itself.
TEST(Table_zorbitStatic, TranscribedTextsMatchTheDesignDigest) {
    // Digest of name|desc|form|profession|attackName|line1|line2, one line per kind, taken
    // from the design rows independently of this table's source.
    std::string all;
    for (const auto& [kind, r] : Table_zorbitStatic::Rows())
        all += r.name + "|" + r.desc + "|" + r.form + "|" + r.profession + "|" + r.attackName + "|" + r.line1 + "|" +
               r.line2 + "\n";
    EXPECT_EQ(TextDigest(all), 0xe88194127f05df1eULL);
}

// The two lookups treat a missing kind differently: TryGet returns false and leaves the name
// empty, while Get throws.
TEST(Table_zorbitStatic, TryLookupOfAMissingKindGivesNoName) {
    Table_zorbitStatic::Data out;
    EXPECT_FALSE(Table_zorbitStatic::Rows().TryGet(21, out));
    EXPECT_TRUE(out.name.empty());
    EXPECT_THROW(Table_zorbitStatic::Rows().Get(0), TableKeyNotFound);
}

// The codes act as identifiers and are compared letter by letter, so MopUpCrad has to stay spelled
// this way, as the score rewards use it too.
TEST(Table_Goods, CodesAreSpelledAsRewardTextsWriteThem) {
    const auto& rows = Table_Goods::Rows();
    std::vector<std::string> codes;
    for (const auto& [id, r] : rows) codes.push_back(r.code);
    std::vector<std::string> expected = {"Gold", "Population", "Rap", "kjGold"};
    // Four codes come before the kinds, so the goods id of a kind is kind + 4: pop5 is row 9 and
    // pop20 is row 24. The two cards follow as 25 and 26.
    for (int kind = 1; kind <= 20; ++kind) expected.push_back("pop" + std::to_string(kind));
    expected.push_back("AdCard");
    expected.push_back("MopUpCrad");
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(rows.At(9).code, "pop5");
    EXPECT_EQ(rows.At(9).label, "佐比特5");
    EXPECT_EQ(rows.At(4).label, "科技钻石");
    EXPECT_EQ(rows.At(25).label, "广告卷");
    EXPECT_EQ(rows.At(26).label, "扫荡卷");
}

TEST(Table_mining_skill, RowsAsDesigned) {
    const auto& rows = Table_mining_skill::Rows();
    const auto first = rows.Get(1);
    EXPECT_EQ(first.name, "攻击强化Ⅰ");
    EXPECT_EQ(first.buffTypes, (std::vector<int>{1, 8}));  // FixAtk, then DPSdep
    EXPECT_EQ(first.buffValues, (std::vector<int>{10, 5}));
    EXPECT_EQ(first.selectType, 1);
    EXPECT_EQ(first.className, "BuffSkill");
    const auto last = rows.Get(14);
    EXPECT_EQ(last.name, "进阶Ⅲ");
    EXPECT_TRUE(last.buffTypes.empty());
    // A skill without buff kinds still carries one number in buffValues, here 15. Code reading
    // that field must check buffTypes before treating it as a buff amount.
    EXPECT_EQ(last.buffValues, std::vector<int>{15});
    EXPECT_EQ(last.icon, "9");
    EXPECT_EQ(rows.At(6).className, "Artifact");
    EXPECT_EQ(rows.At(8).className, "ZorBitLevelUp");
    EXPECT_EQ(rows.At(10).icon, rows.At(12).icon);
    for (const auto& [id, r] : rows) {
        EXPECT_EQ(r.id, id);
        // No mining skill has a running time: every row holds -1, unlike the chapter table, where
        // some skills last 20.
        EXPECT_EQ(r.duration, -1.0f);
        EXPECT_TRUE(r.extraText.empty());
        // Buff skills give one amount per buff; the others keep their count first.
        if (!r.buffTypes.empty()) EXPECT_EQ(r.buffTypes.size(), r.buffValues.size());
        else EXPECT_EQ(r.buffValues.size(), 1u);
    }
}

// The texts are covered by a digest and the numeric columns by sums. A sum does not show which row
// holds which number, so the test above pins the first and last rows.
TEST(Table_mining_skill, TranscriptionMatchesTheDesignRows) {
    std::string text;
    int values = 0, levels = 0, icons = 0;
    std::vector<std::string> names;
    for (const auto& [id, r] : Table_mining_skill::Rows()) {
        text += r.name + "|" + r.desc + "|" + r.className + "\n";
        for (int v : r.buffValues) values += v;
        levels += r.level;
        // Icons are stored as text but must be numeric in this table; std::stoi throws on a name
        // such as the ranked table's zscs2.
        icons += std::stoi(r.icon);
        names.push_back(r.name);
    }
    EXPECT_EQ(TextDigest(text), 0x9a43341f0c8c88faULL);
    EXPECT_EQ(values, 218);
    EXPECT_EQ(levels, 28);
    EXPECT_EQ(icons, 110);
    // Skills are found by name, so names are unique.
    std::sort(names.begin(), names.end());
    // adjacent_find compares neighbours only, so the names must be sorted first for equal ones to
    // meet.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}
