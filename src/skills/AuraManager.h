// The running auras of a battle: the timed skills that buff every tower.
#pragma once

#include <vector>

class BaseSkill;
class TowerBuffComponent;

class AuraManager {
public:
    void AddAuraSkill(BaseSkill* skill);
    void RemoveAuraSkill(BaseSkill* skill);
    void Clear();
    void ApplyAurasToTower(TowerBuffComponent& component);
    const std::vector<BaseSkill*>& GetAuraSkills() const { return auraSkills; }

private:
    std::vector<BaseSkill*> auraSkills;
};
