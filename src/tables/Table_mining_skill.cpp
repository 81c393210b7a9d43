/*
 * Builds the 14 skills of the mining fights once, on the first call. Constants name the buff and
 * select codes, and a local helper fills in what is the same in each row, the missing time limit
 * and the empty extra text.
 */
#include "tables/Table_mining_skill.h"

namespace {

// BuffType values
constexpr int kFixAtk = 1, kAtk = 2, kCrt = 4, kCrtDmg = 5, kDPSdep = 8;
// SelectType values
constexpr int kNone = 0, kRandom = 1, kRandomIgonre = 2;
// No row of this table has a time limit or an extra text.
constexpr float kUntimed = -1.0f;

}  // namespace

const Table_mining_skill::RowMap& Table_mining_skill::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_mining_skill");
        r.Reserve(14);
        // The two lists come in by value and are moved into the row. Where both are filled they
        // match by position: row 6 pairs kAtk with 5 and kCrtDmg with 5, for the slots {0} and {1}
        // of its text.
        auto add = [&r](int id, const char* name, int level, const char* desc, std::vector<int> buffTypes,
                        std::vector<int> buffValues, int selectType, const char* className, const char* icon) {
            r.Add(id, SkillTableData{id, name, level, desc, std::move(buffTypes), std::move(buffValues), kUntimed,
                                     selectType, className, "", icon});
        };
        add(1, "攻击强化Ⅰ", 1, "随机使一个单位攻击力+{0}", {kFixAtk, kDPSdep}, {10, 5}, kRandom, "BuffSkill", "1");
        add(2, "攻击强化Ⅱ", 2, "随机使一个单位攻击力+{0}", {kFixAtk, kDPSdep}, {30, 10}, kRandom, "BuffSkill", "2");
        add(3, "攻击强化Ⅲ", 3, "随机使一个单位攻击力+{0}", {kFixAtk, kDPSdep}, {50, 15}, kRandom, "BuffSkill", "3");
        add(4, "弱点打击Ⅰ", 1, "随机使一个单位暴击率+{0}%", {kCrt}, {10}, kRandomIgonre, "BuffSkill", "4");
        add(5, "弱点打击Ⅱ", 2, "随机使一个单位暴击率+{0}%", {kCrt}, {15}, kRandomIgonre, "BuffSkill", "5");
        add(6, "板砖", 2, "随机使一个单位获取板砖（攻击+{0}%,暴伤+{1}%）", {kAtk, kCrtDmg}, {5, 5}, kRandomIgonre,
            "Artifact", "6");
        // A row without buff types still carries a value, here the 5 Zorbits of the text, so the
        // two lists cannot be assumed to be equally long.
        add(7, "进阶Ⅰ", 1, "滑动出现的{0}个佐比特变为高1阶", {}, {5}, kNone, "BiggerZorbit", "9");
        add(8, "天选之子Ⅰ", 2, "随机使场上战力前5的{0}个佐比特进阶", {}, {1}, kNone, "ZorBitLevelUp", "11");
        add(9, "天选之子Ⅱ", 3, "随机使场上战力前5的{0}个佐比特进阶", {}, {2}, kNone, "ZorBitLevelUp", "12");
        add(10, "增援Ⅰ", 1, "增加{0}个佐比特", {}, {5}, kNone, "MoreZorbit", "13");
        add(11, "增援Ⅱ", 2, "增加{0}个佐比特", {}, {10}, kNone, "MoreZorbit", "13");
        add(12, "增援Ⅲ", 3, "增加{0}个佐比特", {}, {15}, kNone, "MoreZorbit", "13");
        // Steps two and three of the skill in row 7 stand here, apart from it, so the next step of
        // a skill cannot be found by adding 1 to its id.
        add(13, "进阶Ⅱ", 2, "滑动出现的{0}个佐比特变为高1阶", {}, {10}, kNone, "BiggerZorbit", "9");
        add(14, "进阶Ⅲ", 3, "滑动出现的{0}个佐比特变为高1阶", {}, {15}, kNone, "BiggerZorbit", "9");
        return r;
    }();
    return rows;
}
