#include "skills/AuraManager.h"

#include <algorithm>

#include "skills/BuffSkill.h"

void AuraManager::AddAuraSkill(BuffSkill* skill) { auraSkills.push_back(skill); }

void AuraManager::RemoveAuraSkill(BuffSkill* skill) {
    auto it = std::find(auraSkills.begin(), auraSkills.end(), skill);
    if (it != auraSkills.end()) auraSkills.erase(it);
}

void AuraManager::ApplyAurasToTower(TowerBuffComponent& tower) {
    // An aura that ends while a tower is being created cannot happen (both run on the main
    // thread, in different passes), but a copy keeps the walk safe regardless.
    const std::vector<BuffSkill*> auras = auraSkills;
    for (BuffSkill* aura : auras) aura->ApplyToTower(tower);
}
