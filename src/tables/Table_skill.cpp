/*
 * Fills the skill table from one literal list on the first Rows() call, taking each key from the
 * skill's own id so that the two cannot differ.
 */
#include "tables/Table_skill.h"

#include <initializer_list>

namespace {

// The numeral in a name is not the level: 天选之子Ⅰ has level 2. Some numbers stand both in a desc and
// in a field, such as the 20 seconds of skills 7 and 8, which is also their duration, so both must
// change together. Skill 10 has no placeholder in its desc; its {0} sits in extraText.
Table_skill::RowMap Build() {
    Table_skill::RowMap rows("skill");
    // id, name, level, desc, buffTypes, buffValues, duration, selectType, className, extraText, icon
    const std::initializer_list<SkillTableData> skills = {
        {1, "攻击强化Ⅰ", 1, "随机使一个单位攻击力+{0}", {1, 8}, {10, 5}, -1.0f, 1, "BuffSkill", "", "1"},
        {2, "攻击强化Ⅱ", 2, "随机使一个单位攻击力+{0}", {1, 8}, {30, 10}, -1.0f, 1, "BuffSkill", "", "2"},
        {3, "攻击强化Ⅲ", 3, "随机使一个单位攻击力+{0}", {1, 8}, {50, 15}, -1.0f, 1, "BuffSkill", "", "3"},
        {4, "弱点打击Ⅰ", 1, "随机使一个单位暴击率+{0}%", {4}, {10}, -1.0f, 2, "BuffSkill", "", "4"},
        {5, "弱点打击Ⅱ", 2, "随机使一个单位暴击率+{0}%", {4}, {15}, -1.0f, 2, "BuffSkill", "", "5"},
        {6, "板砖", 2, "随机使一个单位获取板砖（攻击+{0}%,暴伤+{1}%）", {2, 5}, {10, 10}, -1.0f, 2, "Artifact", "", "6"},
        {7, "怒火", 2, "20秒内全体单位攻击力增加{0}%", {2}, {20}, 20.0f, 3, "Aura", "", "7"},
        {8, "狂暴", 2, "20秒内全体单位攻速增加{0}%", {7}, {30}, 20.0f, 3, "Aura", "", "8"},
        {9, "进阶Ⅰ", 1, "滑动出现的{0}个佐比特变为高1阶", {}, {5}, -1.0f, 0, "BiggerZorbit", "", "9"},
        {10, "探云手", 99, "伤害换算成比例的金币", {}, {}, 20.0f, 0, "GoldAura", "{0}/10000", "10"},
        {11, "天选之子Ⅰ", 2, "随机使场上战力前8的{0}个佐比特进阶", {}, {1}, -1.0f, 0, "ZorbitLevelUp", "", "11"},
        {12, "天选之子Ⅱ", 3, "随机使场上战力前8的{0}个佐比特进阶", {}, {2}, -1.0f, 0, "ZorbitLevelUp", "", "12"},
        {13, "增援Ⅰ", 1, "增加{0}个佐比特", {}, {5}, -1.0f, 0, "MoreZorbit", "", "13"},
        {14, "增援Ⅱ", 2, "增加{0}个佐比特", {}, {10}, -1.0f, 0, "MoreZorbit", "", "13"},
        {15, "增援Ⅲ", 3, "增加{0}个佐比特", {}, {15}, -1.0f, 0, "MoreZorbit", "", "13"},
        {16, "进阶Ⅱ", 2, "滑动出现的{0}个佐比特变为高1阶", {}, {10}, -1.0f, 0, "BiggerZorbit", "", "9"},
        {17, "进阶Ⅲ", 3, "滑动出现的{0}个佐比特变为高1阶", {}, {15}, -1.0f, 0, "BiggerZorbit", "", "9"},
    };
    rows.Reserve(skills.size());
    // Elements of an initializer_list are const, so the rows are copied from it and do not depend
    // on the list after Build() returns.
    for (const auto& skill : skills) rows.Add(skill.id, skill);
    return rows;
}

}  // namespace

const Table_skill::RowMap& Table_skill::Rows() {
    static const RowMap rows = Build();
    return rows;
}
