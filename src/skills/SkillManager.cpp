#include "skills/SkillManager.h"

#include "skills/AuraManager.h"
#include "skills/AuraMono.h"
#include "skills/SkillPool.h"

SkillManager::SkillManager(BattleManager* owner)
    : auraManager(std::make_unique<AuraManager>()),
      auraMono(std::make_unique<AuraMono>()),
      skillPool(std::make_unique<SkillPool>()),
      battle(owner) {}

SkillManager::~SkillManager() = default;

void SkillManager::Init() {}
void SkillManager::ActivateSkill(const std::string&, bool) {}
void SkillManager::RestoreTimedSkill(const std::string&, float) {}
void SkillManager::UpdateTimedSkills() {}
bool SkillManager::UseSkill(const std::string&) { return false; }
void SkillManager::AttachTowerSkills(TowerActor&, const std::optional<std::vector<int>>&, int, int,
                                     const std::optional<std::vector<RankDpsAddData>>&) {}
void SkillManager::ApplyBuffSkill(TowerBuffComponent&, const std::string&) {}
void SkillManager::ApplyAurasToTower(TowerActor&) {}
void SkillManager::SaveTempBuffs() {}
void SkillManager::EndBattle() {}
bool SkillManager::HasSkill(const std::string&) const { return false; }
const SkillManager::Timer* SkillManager::FindTimer(const std::string&) const { return nullptr; }
bool SkillManager::IsAura(const BaseSkill&) { return false; }
bool SkillManager::IsRegisteredAura(const BaseSkill&) { return false; }
