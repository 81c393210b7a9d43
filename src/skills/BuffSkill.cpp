/*
 * Chooses the towers a buff skill acts on and puts its buffs on them or takes them off. Activate
 * goes through ApplyToTargets to ApplyToTower, which subclasses such as Artifact override. A skill
 * that targets All is recorded on each tower by pointer, and Expire finds it again through that
 * record; other skills are recorded by id, which Qualifies reads to spot towers that already have
 * them.
 */
#include "skills/BuffSkill.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "engine/runtime/Random.h"
#include "skills/BuffManager.h"
#include "skills/upBuffMono.h"

namespace {

constexpr int kArtifactSkillId = 6;

}  // namespace

bool BuffSkill::Qualifies(TowerActor& tower) const {
    TowerBuffComponent* buff = tower.GetActorComponent<TowerBuffComponent>();
    if (!buff) return false;
    // Artifact's ApplyToTower raises artifactStacks and leaves buffIds alone, so the stack count
    // is the only sign that a tower has one.
    if (data.id == kArtifactSkillId) return buff->artifactStacks < 1;
    return std::find(buff->buffIds.begin(), buff->buffIds.end(), data.id) == buff->buffIds.end();
}

std::vector<TowerActor*> BuffSkill::SelectTargets(BattleManager& battle, int selectType) {
    std::vector<TowerActor*> towers;
    towers.reserve(battle.towerList.size());
    for (const auto& tower : battle.towerList) towers.push_back(tower.Get());
    switch (selectType) {
        case Random:
            // An empty board has no target (the draw needs a tower).
            if (towers.empty()) return {};
            return {towers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(towers.size())))]};
        case RandomIgonre: {
            std::vector<TowerActor*> candidates = towers;
            // Draws without replacement: a tower that fails the test leaves the candidates, so the
            // loop ends after at most one draw per tower.
            while (!candidates.empty()) {
                const auto r = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
                TowerActor* c = candidates[r];
                if (Qualifies(*c)) return {c};
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(r));
            }
            return {};
        }
        case All: return towers;
        default: return {};
    }
}

bool BuffSkill::ApplyToTargets(BattleManager& battle, bool showPopup) {
    std::vector<TowerActor*> targets = SelectTargets(battle, data.selectType);
    if (targets.empty()) {
        // When no tower qualifies, the skill goes to a random one anyway: with two towers that
        // both carry it, one of them receives it a second time. An empty board yields no target in
        // either draw.
        if (data.selectType != RandomIgonre) return false;
        targets = SelectTargets(battle, Random);
        if (targets.empty()) return false;
    }
    for (TowerActor* tower : targets) {
        TowerBuffComponent* buff = tower->GetActorComponent<TowerBuffComponent>();
        if (!buff) continue;
        if (showPopup && data.selectType != All) {
            if (upBuffMono* popup = upBuffMono::Of(buff->towerMono.Get())) {
                popup->setData(id);
                popup->gameObject()->SetActive(true);
            }
        }
        ApplyToTower(*buff);
    }
    return true;
}

bool BuffSkill::Activate(BattleManager& battle, bool showPopup) {
    // The result is dropped: even with no tower to buff, the skill manager keeps the skill.
    ApplyToTargets(battle, showPopup);
    return false;
}

void BuffSkill::ApplyToTower(TowerBuffComponent& tower) {
    if (data.selectType == All) tower.auraSkills.push_back(this);
    else tower.buffIds.push_back(id);
    // The two lists of the row run in parallel; at() throws if there are fewer values than types.
    for (std::size_t i = 0; i < data.buffTypes.size(); ++i)
        BuffManager::AddBuff(tower, data.buffTypes[i], data.buffValues.at(i));
}

// Undoes one ApplyToTower. The tower must carry the skill, since the buffs come off even when its
// record is not found.
void BuffSkill::RemoveFromTower(TowerBuffComponent& tower) {
    if (data.selectType == All) {
        auto it = std::find(tower.auraSkills.begin(), tower.auraSkills.end(), this);
        if (it != tower.auraSkills.end()) tower.auraSkills.erase(it);
    } else {
        auto it = std::find(tower.buffIds.begin(), tower.buffIds.end(), id);
        if (it != tower.buffIds.end()) tower.buffIds.erase(it);
    }
    for (std::size_t i = 0; i < data.buffTypes.size(); ++i)
        BuffManager::RemoveBuff(tower, data.buffTypes[i], data.buffValues.at(i));
}

void BuffSkill::Expire(BattleManager& battle) {
    // Only board-wide skills are undone; buffs given to a single tower stay on it.
    if (data.selectType != All) return;
    // Every tower that carries the skill loses it, wherever it stands in the list: one tower
    // without it must not leave the towers after it buffed for good.
    const std::vector<ActorHandle<TowerActor>> towers = battle.towerList;
    for (const auto& tower : towers) {
        TowerBuffComponent* buff = tower ? tower->GetActorComponent<TowerBuffComponent>() : nullptr;
        if (!buff) continue;
        // Keeps RemoveFromTower from lowering the totals of a tower that never received this aura.
        if (std::find(buff->auraSkills.begin(), buff->auraSkills.end(), this) == buff->auraSkills.end()) continue;
        RemoveFromTower(*buff);
    }
}
