// The base of every skill: one design row of the running battle's skill table and the three
// moments the skill manager calls it at.
#pragma once

#include "tables/SkillTableData.h"

class BattleManager;

// Duties of a skill class:
//   Activate  when the player takes the skill; true when it has done all of its work and is
//             not to be held, false when the skill manager keeps it;
//   Expire    when a timed skill's time has run out, or a held consumable is used up;
//   Reset     on every skill object of the battle when the battle ends.
// A skill object belongs to the skill pool for one battle; everyone else refers to it.
class BaseSkill {
public:
    // Copies the row of that id from the running battle's table (ranked endless tested
    // first, then mining, else the chapter table). An id the table lacks throws
    // TableKeyNotFound.
    explicit BaseSkill(int id);
    virtual ~BaseSkill() = default;
    BaseSkill(const BaseSkill&) = delete;
    BaseSkill& operator=(const BaseSkill&) = delete;

    virtual bool Activate(BattleManager& battle, bool showPopup) = 0;
    virtual void Expire(BattleManager& battle) = 0;
    virtual void Reset(BattleManager& battle) = 0;

    const int id;
    const SkillTableData data;
};
