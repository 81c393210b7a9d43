/*
 * Generates the rows of seven technique types and finds the highest level of a type. Build() loops
 * over the levels of each type and hands them to the add lambda, which forms the key and stores
 * the row. For the percentage techniques, one whole number of hundredths supplies both the figure
 * in the description and the float value, so the two agree. HighestLevel() reads types and levels
 * back out of the keys, so it depends on the format that KeyOf() writes.
 */
#include "tables/Table_technique.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// Price of level L of types 1 to 6 is entry L - 1.
constexpr int kPriceLadder[30] = {10,   20,   30,   60,   90,   140,  190,  260,   330,   420,
                                  510,  620,  730,  860,  990,  1140, 1290, 1460,  1630,  1820,
                                  2300, 2900, 3800, 5000, 6500, 8300, 10500, 13500, 17500, 25000};

constexpr int kUpgradeTime = 5;

// The single-precision float nearest to hundredths / 100, read from its decimal text so
// that 0.03 × 7 is 0.21 itself, not the product of two rounded floats.
float FromHundredths(int hundredths) {
    char text[32];
    // Padding to two digits keeps 3 as "0.03" rather than "0.3". The split into whole and rest
    // expects a number of 0 or more.
    const int n = std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    float value = 0.0f;
    std::from_chars(text, text + n, value);
    return value;
}

// One more Zorbit every four levels, held at 5: levels 1 to 4 give 1, level 5 gives 2, and level
// 17 onwards gives 5.
int TopCount(int level) {
    const int quarters = (level + 3) / 4;
    return quarters < 5 ? quarters : 5;
}

std::string Pct(int hundredths) {
    return "<color=#00ff1e>" + std::to_string(hundredths) + "%</color>";
}

struct TopTech {
    int type;
    const char* name;
    const char* icon;
    const char* effect;  // what the strongest Zorbits gain
    int hundredthsPerLevel;
};

constexpr TopTech kTopTechs[] = {
    {1, "战力", "kj_gj", "战力提升", 3},
    {2, "暴击", "jn_bj", "暴击几率提升", 2},
    {3, "攻速", "kj_gs", "攻击速度提升", 3},
};

// Merge damage grows by 2 points a level up to 37%, then by 3 points from level 18.
int MergeDamageHundredths(int level) {
    // Level 17 gives 5 + 32 = 37, level 18 starts the second rule at 40, and level 30 reaches 76.
    return level <= 17 ? 5 + 2 * (level - 1) : 40 + 3 * (level - 18);
}

// Bands of five levels: 1 to 5 give 10, 16 to 20 give 30. The level must stay within 1 to 20, as
// 21 would index past the four entries.
int FingerMultiple(int level) {
    constexpr int kByBand[4] = {10, 15, 20, 30};
    return kByBand[(level - 1) / 5];
}

// Promotion levels lift the board to the Zorbit level named, at a price and a lock of their own.
struct PromotionLevel {
    int cost;
    int unlockLevel;
    const char* zorbitName;
};
constexpr PromotionLevel kPromotions[6] = {
    {100, 6010, "冒险家"},    {500, 12010, "施法者"},   {1000, 18010, "成吉思汗"},
    {1500, 24010, "特斯拉"},  {2000, 30010, "亚瑟王"},  {30000, 90010, "灰袍"},
};

Table_technique::RowMap Build() {
    Table_technique::RowMap rows("technique");
    // 90 rows for types 1 to 3, then 5, 30, 20 and 6 for types 4 to 7.
    rows.Reserve(151);
    auto add = [&rows](int type, int level, std::string name, std::string desc, int topCount, float value, int cost,
                       std::string icon, int unlockLevel) {
        // The key is needed twice, as the map key and as the row's first field, so it is copied
        // while the other texts are moved.
        std::string key = Table_technique::KeyOf(type, level);
        rows.Add(key, {key, std::move(name), std::move(desc), topCount, value, cost, std::move(icon), kUpgradeTime,
                       unlockLevel});
    };

    for (const TopTech& t : kTopTechs) {
        for (int level = 1; level <= 30; ++level) {
            const int hundredths = t.hundredthsPerLevel * level;
            const int top = TopCount(level);
            add(t.type, level, t.name, "最高阶的" + std::to_string(top) + "个佐比特" + t.effect + Pct(hundredths), top,
                FromHundredths(hundredths), kPriceLadder[level - 1], t.icon, 0);
        }
    }
    for (int level = 1; level <= 5; ++level)
        add(4, level, "tech_offline_" + std::to_string(level), "tech_offline_desc", 0, FromHundredths(5 * level),
            kPriceLadder[level - 1], "", 0);
    for (int level = 1; level <= 30; ++level) {
        const int hundredths = MergeDamageHundredths(level);
        add(5, level, "合体伤害", "每次合体后，额外造成阵容伤害的" + Pct(hundredths), 0, FromHundredths(hundredths),
            kPriceLadder[level - 1], "kj_hc", 0);
    }
    for (int level = 1; level <= 20; ++level) {
        // Here value holds the multiple itself, 10 to 30, not a fraction as in types 1 to 5.
        const int multiple = FingerMultiple(level);
        add(6, level, "点击收益", "增加1个自动产生" + std::to_string(multiple) + "倍当前点击收益的手指", 0,
            static_cast<float>(multiple), kPriceLadder[level - 1], "kj_th", 0);
    }
    for (int level = 1; level <= 6; ++level) {
        // Promotions take their price from their own list instead of the ladder, and they are the
        // only rows with an unlock level other than 0.
        const PromotionLevel& p = kPromotions[level - 1];
        add(7, level, "晋升", std::string("关卡中所有低于") + p.zorbitName + "的佐比特晋升为" + p.zorbitName, 0, 0.0f,
            p.cost, "kj_zs", p.unlockLevel);
    }
    return rows;
}

// Succeeds only if the number uses up the whole text: "5x" stops early and fails, and so does an
// empty text.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const Table_technique::RowMap& Table_technique::Rows() {
    static const RowMap rows = Build();
    return rows;
}

// The bar keeps pairs apart: without it, type 1 level 11 and type 11 level 1 would both be "111".
std::string Table_technique::KeyOf(int type, int level) {
    return std::to_string(type) + "|" + std::to_string(level);
}

int Table_technique::HighestLevel(int type) {
    int highest = 0;
    for (const auto& [key, row] : Rows()) {
        const std::string_view k = key;
        const auto bar = k.find('|');
        int keyType = 0;
        int keyLevel = 0;
        if (bar == std::string_view::npos || !ParseInt(k.substr(0, bar), keyType) || !ParseInt(k.substr(bar + 1), keyLevel))
            continue;
        // Levels are compared as numbers, since as text "9" would rank above "30". Type 1 gives 30
        // and type 4 gives 5.
        if (keyType == type && keyLevel > highest) highest = keyLevel;
    }
    return highest;
}
