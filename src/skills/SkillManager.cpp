#include "skills/SkillManager.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/EventManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "skills/AuraManager.h"
#include "skills/AuraMono.h"
#include "skills/BaseSkill.h"
#include "skills/BuffSkill.h"
#include "skills/IConsumable.h"
#include "skills/LevelDividedSkill.h"
#include "skills/SkillBattle.h"
#include "skills/SkillPool.h"
#include "skills/TempBuffData.h"
#include "tables/Table_skill.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

constexpr int kArtifactRow = 6;
constexpr const char* kStrengthenSkill = "佐比特强化Ⅰ";
constexpr int kChapterArtifactCap = 10;
constexpr int kOtherArtifactCap = 30;

}  // namespace

SkillManager::SkillManager(BattleManager* owner) {
    auraManager = std::make_unique<AuraManager>();
    auraMono = std::make_unique<AuraMono>();
    skillPool = std::make_unique<SkillPool>();
    battle = owner;
    m_onSaveTempBuff = EventManager::Instance().Subscribe<EventType::Battle_SaveTempBuff>(this, &SkillManager::SaveTempBuffs);
}

SkillManager::~SkillManager() = default;

bool SkillManager::IsAura(const BaseSkill& skill) { return skill.data.className.find("Aura") != std::string::npos; }

bool SkillManager::IsRegisteredAura(const BaseSkill& skill) {
    return IsAura(skill) && skill.data.className != "GoldAura";
}

SkillManager::Timer* SkillManager::FindTimerOf(const BaseSkill* skill) {
    for (auto& [s, timer] : timedSkills)
        if (s == skill) return &timer;
    return nullptr;
}

const SkillManager::Timer* SkillManager::FindTimer(const std::string& name) const {
    for (const auto& [skill, timer] : timedSkills)
        if (skill->data.name == name) return &timer;
    return nullptr;
}

bool SkillManager::HasSkill(const std::string& name) const {
    return std::find(skillNames.begin(), skillNames.end(), name) != skillNames.end();
}

void SkillManager::RemoveFirstName(const std::string& name) {
    auto it = std::find(skillNames.begin(), skillNames.end(), name);
    if (it != skillNames.end()) skillNames.erase(it);
}

void SkillManager::Init() {
    auraMono->Init();
    TempBuffData::RestoreTimers(*this);
}

void SkillManager::ActivateSkill(const std::string& name, bool extend) {
    BaseSkill* skill = skillPool->GetSkill(name);
    if (!skill) {
        // A name the running battle's table lacks gives no skill; the choice is lost, the
        // battle goes on.
        engine::Log::Error("SkillManager: no skill named \"" + name + "\" in this battle");
        return;
    }
    if (!IsAura(*skill) && skill->Activate(*battle, true)) return;

    if (skill->data.duration != -1.0f) {
        // One timer per skill object: taken again while it runs, the skill is not activated
        // again and gets no second strip item.
        if (Timer* running = FindTimerOf(skill)) {
            if (extend) running->remaining += skill->data.duration;
            else running->remaining = skill->data.duration;
            return;
        }
        // Not running: the timer starts, also when asked to lengthen (there is nothing to
        // lengthen), so that every held timed skill has its timer. An aura is activated only
        // once its timer runs; the gold aura starts its damage tally then too.
        timedSkills.emplace_back(skill, Timer(skill->data.duration));
        if (IsRegisteredAura(*skill)) {
            engine::Log::Info("aura");
            skill->Activate(*battle, true);
            auraManager->AddAuraSkill(static_cast<BuffSkill*>(skill));
            auraMono->AddAuraItem(name, skill->data.duration, skill->id);
        } else if (IsAura(*skill)) {
            skill->Activate(*battle, true);
        }
    }
    skillNames.push_back(name);
    SaveTempBuffs();
}

void SkillManager::RestoreTimedSkill(const std::string& name, float secondsLeft) {
    BaseSkill* skill = skillPool->GetSkill(name);
    // A stored name this battle's table lacks, or one already running, is passed over: the
    // stored list must not break the start of a battle or count a skill twice.
    if (!skill || FindTimerOf(skill)) {
        engine::Log::Warning("SkillManager: stored timed skill \"" + name + "\" not restored");
        return;
    }
    timedSkills.emplace_back(skill, Timer(secondsLeft));
    if (IsRegisteredAura(*skill)) {
        auraManager->AddAuraSkill(static_cast<BuffSkill*>(skill));
        auraMono->AddAuraItem(name, skill->data.duration, skill->id);
    }
    skillNames.push_back(name);
}

void SkillManager::UpdateTimedSkills() {
    expiredSkills.clear();
    const float dt = engine::Time::deltaTime();
    for (auto& [skill, timer] : timedSkills) {
        timer.remaining -= dt;
        auraMono->UpdateAuraItem(skill->data.name, timer.remaining);
        if (!(timer.remaining > 0.0f)) expiredSkills.push_back(skill);
    }
    for (BaseSkill* skill : expiredSkills) {
        skill->Expire(*battle);
        RemoveFirstName(skill->data.name);
        auto it = std::find_if(timedSkills.begin(), timedSkills.end(), [skill](const auto& e) { return e.first == skill; });
        if (it != timedSkills.end()) timedSkills.erase(it);
        if (IsRegisteredAura(*skill)) auraManager->RemoveAuraSkill(static_cast<BuffSkill*>(skill));
    }
    expiredSkills.clear();
}

bool SkillManager::UseSkill(const std::string& name) {
    auto held = std::find(skillNames.begin(), skillNames.end(), name);
    if (held == skillNames.end()) return false;
    BaseSkill* skill = skillPool->GetSkill(name);
    auto* consumable = dynamic_cast<IConsumable*>(skill);
    if (!consumable) {
        engine::Log::Error("这不是个可消耗的技能");
        return false;
    }
    if (!consumable->Use(*battle)) return true;
    skill->Expire(*battle);
    // Use and Expire leave the list alone, so the entry found above still stands.
    skillNames.erase(std::find(skillNames.begin(), skillNames.end(), name));
    return true;
}

void SkillManager::ApplyBuffSkill(TowerBuffComponent& component, const std::string& name) {
    if (auto* skill = dynamic_cast<BuffSkill*>(skillPool->GetSkill(name))) skill->ApplyToTower(component);
}

void SkillManager::AttachTowerSkills(TowerActor& tower, const std::optional<std::vector<int>>& skillIds,
                                     int artifactCount, int strengthenCount,
                                     const std::optional<std::vector<RankDpsAddData>>& dpsAdds) {
    TowerBuffComponent* component = tower.GetActorComponent<TowerBuffComponent>();
    if (!component) return;
    if (skillIds) {
        for (int id : *skillIds) {
            // The ids come from the stored board: one the table lacks is dropped rather than
            // ending the rebuild of the board.
            const SkillTableData* row = Table_skill::Rows().Find(id);
            if (!row) {
                engine::Log::Error("SkillManager: stored skill id " + std::to_string(id) + " has no row");
                continue;
            }
            ApplyBuffSkill(*component, row->name);
        }
    }
    if (artifactCount != 0) {
        const int cap = SkillBattle::InChapter(*battle) ? kChapterArtifactCap : kOtherArtifactCap;
        const int n = std::min(artifactCount, cap);
        if (auto* artifact = dynamic_cast<BuffSkill*>(skillPool->GetSkill(Table_skill::Rows().At(kArtifactRow).name))) {
            component->artifactStacks = n - 1;
            artifact->ApplyToTower(*component);
            if (auto* view = component->towerMono.Get()) view->setShenQi(n);
        }
    }
    if (strengthenCount != 0) {
        // Only the ranked endless table holds the strengthen skill; elsewhere the stacks
        // stay as the tower has them.
        if (auto* strengthen = dynamic_cast<BuffSkill*>(skillPool->GetSkill(kStrengthenSkill))) {
            component->atkLevelStacks = strengthenCount - 1;
            strengthen->ApplyToTower(*component);
        }
    }
    if (dpsAdds) component->dpsAdds = *dpsAdds;
}

void SkillManager::ApplyAurasToTower(TowerActor& tower) {
    if (TowerBuffComponent* component = tower.GetActorComponent<TowerBuffComponent>())
        auraManager->ApplyAurasToTower(*component);
}

void SkillManager::SaveTempBuffs() { TempBuffData::CaptureTimers(timedSkills); }

void SkillManager::EndBattle() {
    skillPool->BroadcastToSkills(*battle);
    skillNames.clear();
    timedSkills.clear();
    auraManager->Clear();
    auraMono->Clear();
    SaveTempBuffs();
    skillPool->Clear();
}

std::unique_ptr<BattleSkillSystem> SkillManagerMaker::Create(BattleManager& battle) {
    return std::make_unique<SkillManager>(&battle);
}

std::vector<int> SkillManagerMaker::RandomSkill(int selectLevel, bool rankedEndless, int count) {
    return LevelDividedSkill::RandomSkill(selectLevel, rankedEndless, count);
}
