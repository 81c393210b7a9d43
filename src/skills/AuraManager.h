// The running auras of a battle, in the order they were registered; every tower the board
// creates while they run receives them.
#pragma once

#include <vector>

class BuffSkill;
class TowerBuffComponent;

// A plain object owned by the skill manager. It only refers to the skill pool's objects.
class AuraManager {
public:
    // Appends the aura; no test for one already listed.
    void AddAuraSkill(BuffSkill* skill);
    // Removes its first occurrence; nothing when it is not listed.
    void RemoveAuraSkill(BuffSkill* skill);
    void Clear() { auraSkills.clear(); }
    // ApplyToTower of every listed aura on the tower, in list order.
    void ApplyAurasToTower(TowerBuffComponent& tower);

    const std::vector<BuffSkill*>& GetAuraSkills() const { return auraSkills; }

private:
    std::vector<BuffSkill*> auraSkills;
};
