// The record shared by the three skill tables (chapter, ranked endless trial, mining fight).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SkillTableData {
    int id = 0;                    // skill id; also the row key
    std::string name;              // display name, unique within a table; skills are found by it
    int level = 0;                 // tier, shown as the badge "image/skillLevel/" + level
    std::string desc;              // format whose {0}, {1}, ... are filled from buffValues
    std::vector<int> buffTypes;    // BuffType values given by the skill; empty when it gives none
    std::vector<int> buffValues;   // one amount per buff type; for skills without buffs, the count first
    float duration = 0.0f;         // seconds a timed skill lasts; -1 without a time limit
    int selectType = 0;            // SelectType value: how a buff skill picks its target Zorbits
    std::string className;         // the skill class that carries the skill out
    std::string extraText;         // an extra text parameter of the skill class
    std::string icon;              // picture "image/buffUI/" + icon
};

// A skill by name: the first row, in row order, whose name equals it exactly; null when
// none does. Battles find their skill objects this way, so a name is unique within a table.
template <class RowMap>
const SkillTableData* FindSkillByName(const RowMap& rows, std::string_view name) {
    for (const auto& [id, row] : rows)
        if (row.name == name) return &row;
    return nullptr;
}
