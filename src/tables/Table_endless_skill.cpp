/*
 * Builds the skill rows on the first call and keeps them for the life of the program. Rows() hands
 * out that one map and FindByName() searches the same one, which works without ambiguity because
 * the 17 names all differ.
 */
#include "tables/Table_endless_skill.h"

#include <initializer_list>

namespace {

// buffTypes and buffValues pair up by position where both are filled, but their lengths can
// differ: row 5 has no type and the single value 10. For RankEndlessTechniqueUp the type picks one
// of four techniques and the value is the number of levels gained, so row 10 with {2} and {2}
// raises the crit technique by 2.
Table_endless_skill::RowMap Build() {
    Table_endless_skill::RowMap rows("endless_skill");
    // id, name, level, desc, buffTypes, buffValues, duration, selectType, className, extraText, icon
    const std::initializer_list<SkillTableData> skills = {
        {1, "攻击强化Ⅰ", 1, "随机使一个单位攻击力+{0}", {1, 8}, {10, 5}, -1.0f, 1, "rankDpsAdd", "", "1"},
        {2, "攻击强化Ⅱ", 2, "随机使一个单位攻击力+{0}", {1, 8}, {30, 10}, -1.0f, 1, "rankDpsAdd", "", "2"},
        {3, "攻击强化Ⅲ", 3, "随机使一个单位攻击力+{0}", {1, 8}, {50, 15}, -1.0f, 1, "rankDpsAdd", "", "3"},
        {4, "板砖", 3, "随机使一个单位获取板砖（攻击+{0}%,暴伤+{1}%）", {2, 5}, {5, 5}, -1.0f, 2, "Artifact", "", "6"},
        {5, "进阶", 1, "滑动出现的{0}个佐比特变为高1阶", {}, {10}, -1.0f, 0, "BiggerZorbit", "", "9"},
        {6, "天选之子", 3, "随机使场上战力前5的{0}个佐比特进阶", {}, {1}, -1.0f, 0, "ZorbitLevelUp", "", "11"},
        {7, "战力科技Ⅰ", 1, "战力科技等级+1", {1}, {1}, -1.0f, 0, "RankEndlessTechniqueUp", "", "kj_gj"},
        {8, "战力科技Ⅱ", 2, "战力科技等级+2", {1}, {2}, -1.0f, 0, "RankEndlessTechniqueUp", "", "kj_gj"},
        {9, "暴击科技Ⅰ", 1, "暴击科技等级+1", {2}, {1}, -1.0f, 0, "RankEndlessTechniqueUp", "", "jn_bj"},
        {10, "暴击科技Ⅱ", 2, "暴击科技等级+2", {2}, {2}, -1.0f, 0, "RankEndlessTechniqueUp", "", "jn_bj"},
        {11, "合成伤害科技Ⅰ", 1, "合成伤害科技等级+1", {3}, {1}, -1.0f, 0, "RankEndlessTechniqueUp", "", "zscs"},
        {12, "合成伤害科技Ⅱ", 2, "合成伤害科技等级+2", {3}, {2}, -1.0f, 0, "RankEndlessTechniqueUp", "", "zscs2"},
        {13, "连击科技Ⅰ", 1, "连击科技等级+1", {4}, {1}, -1.0f, 0, "RankEndlessTechniqueUp", "", "kj_gs"},
        {14, "连击科技Ⅱ", 2, "连击科技等级+2", {4}, {2}, -1.0f, 0, "RankEndlessTechniqueUp", "", "kj_gs"},
        {15, "佐比特强化Ⅰ", 1, "接下去出现的佐比特攻击永久+1，每高一阶加成翻倍", {}, {1}, -1.0f, 1, "EndlessAttack", "", "7"},
        {16, "佐比特强化Ⅱ", 2, "接下去出现的佐比特攻击永久+3，每高一阶加成翻倍", {}, {3}, -1.0f, 0, "EndlessAttack", "", "7"},
        {17, "佐比特强化Ⅲ", 3, "接下去出现的佐比特攻击永久+10，每高一阶加成翻倍", {}, {10}, -1.0f, 0, "EndlessAttack", "", "7"},
    };
    rows.Reserve(skills.size());
    // The id doubles as the key, so a new skill needs an id of its own.
    for (const auto& skill : skills) rows.Add(skill.id, skill);
    return rows;
}

}  // namespace

const Table_endless_skill::RowMap& Table_endless_skill::Rows() {
    static const RowMap rows = Build();
    return rows;
}
