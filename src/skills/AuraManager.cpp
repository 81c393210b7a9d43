#include "skills/AuraManager.h"

void AuraManager::AddAuraSkill(BaseSkill* skill) { auraSkills.push_back(skill); }
void AuraManager::RemoveAuraSkill(BaseSkill*) {}
void AuraManager::Clear() { auraSkills.clear(); }
void AuraManager::ApplyAurasToTower(TowerBuffComponent&) {}
