// The ranked endless attack bonus: one tower gets a fixed number of attack points, worked
// out once from the battle's total damage per second.
#pragma once

#include "skills/BuffSkill.h"

class rankDpsAdd : public BuffSkill {
public:
    explicit rankDpsAdd(int id) : BuffSkill(id) {}

    // The buff skill's targets and popups; true once it has reached a tower, so the skill
    // manager keeps nothing of it. False when there is no tower.
    bool Activate(BattleManager& battle, bool showPopup) override;
    // Appends one bonus record: values[0] + values[1] × total DPS / 100 (the total at this
    // moment). No buff, nothing in buffIds.
    void ApplyToTower(TowerBuffComponent& tower) override;
};
