/*
 * Builds the texts of 16 weapon tiers and of the techniques, 47 rows in all, once on the first
 * call. Two helpers write the rows: Add() for a single key and AddNumbered() for keys that end in
 * a running number.
 */
#include "tables/Table_language.h"

namespace {

using RowMap = Table_language::RowMap;

void Add(RowMap& r, std::string key, std::string text) {
    // The key is needed twice, as the map key and inside the row. It is copied first because the
    // order in which arguments are evaluated is not fixed, so key could already be moved from when
    // the map key is made.
    std::string k = key;
    r.Add(std::move(k), Table_language::Data{std::move(key), std::move(text), "", ""});
}

// A numbered family: prefix + n holds textPrefix + n, for n = 1..count.
void AddNumbered(RowMap& r, const std::string& prefix, const std::string& textPrefix, int count) {
    for (int n = 1; n <= count; ++n) Add(r, prefix + std::to_string(n), textPrefix + std::to_string(n));
}

}  // namespace

const Table_language::RowMap& Table_language::Rows() {
    static const RowMap rows = [] {
        static const char* const kTowers[] = {"石头", "骨头", "青铜块", "弓",     "弩",       "投石车", "火铳",  "火枪",
                                              "刺刀", "步枪", "坦克",   "轰炸机", "歼击机", "航空母舰", "飞碟", "星际迷航"};
        RowMap r("Table_language");
        r.Reserve(47);
        int tier = 0;
        for (const char* name : kTowers) {
            // Counting up before use makes the tiers start at 1: the first name gives the key
            // tower_1 and the text "1.石头".
            ++tier;
            Add(r, "tower_" + std::to_string(tier), std::to_string(tier) + "." + name);
        }
        AddNumbered(r, "tech_atk_", "攻击", 5);
        AddNumbered(r, "tech_crit_", "暴击", 5);
        AddNumbered(r, "tech_speed_", "攻速", 5);
        AddNumbered(r, "tech_offline_", "离线收益获得", 5);
        AddNumbered(r, "tech_reborn_", "转生", 4);
        // {0} and {1} are slots for numbers and stay in the stored text, so an edited text has to
        // keep them.
        Add(r, "tech_atk_desc", "攻击最高的{0}个武器，攻击增加{1}%");
        Add(r, "tech_crit_desc", "攻击最高的{0}个武器，附加{1}%暴击率");
        Add(r, "tech_speed_desc", "攻击最高的{0}个武器，攻速增加{1}%");
        Add(r, "tech_offline_desc", "离线收益增加{0}%");
        Add(r, "tech_upgrade", "升级技能");
        Add(r, "tech_learn", "学习技能");
        Add(r, "tech_reborn_desc", "转生，合出id{0}的武器解锁");
        return r;
    }();
    return rows;
}
