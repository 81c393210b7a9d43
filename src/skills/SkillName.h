// Short skill names kept as constants. No code reads them: skills are named by the design
// rows' names.
#pragma once

struct SkillName {
    static constexpr const char* attack1 = "攻击1";
    static constexpr const char* attack2 = "攻击2";
    static constexpr const char* attack3 = "攻击3";
    static constexpr const char* crit1 = "暴击1";
    static constexpr const char* crit2 = "暴击2";
    static constexpr const char* ebonySword = "乌木剑";
    static constexpr const char* attackAura = "攻击光环";
    static constexpr const char* attackSpeedAura = "攻速光环";
    static constexpr const char* goldCoinAura = "金币光环";
    static constexpr const char* advance1 = "进阶Ⅰ";
    static constexpr const char* advance2 = "进阶Ⅱ";
    static constexpr const char* advance3 = "进阶Ⅲ";
    static constexpr const char* advance = "进阶";
    static constexpr const char* fateChild1 = "命运之子1";
    static constexpr const char* fateChild2 = "命运之子2";
    static constexpr const char* addPopulation = "增加人口";
};
