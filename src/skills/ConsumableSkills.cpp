/*
 * Carries out the skills that are spent by changing tower counts, tower levels, technique levels
 * or stored charges; the result of Use tells whether the skill is used up. The one-time skills
 * come here through Activate and are finished at once, while BiggerZorbit gathers charges in
 * Activate and is finished only when Use takes the last one. EndlessAttack has two separate paths:
 * Use raises the technique, and ApplyToTower adds a stack to one tower.
 */
#include "skills/ConsumableSkills.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "battle/TowerAttrComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerMiningData.h"
#include "engine/runtime/Random.h"
#include "skills/SkillBattle.h"
#include "skills/upBuffMono.h"
#include "tables/ConstUnitLevel.h"

namespace {

// A tower's level; a tower without its attribute component counts as none.
int LevelOf(const TowerActor& tower) {
    const auto* attr = tower.GetActorComponent<TowerAttrComponent>();
    return attr ? attr->GetLevel() : 0;
}

}  // namespace

// --- MoreZorbit ---

bool MoreZorbit::Use(BattleManager& battle) {
    const int n = data.buffValues.at(0);
    if (SkillBattle::InChapter(battle)) TowerData::Instance().AddBaseTowerCount(n);
    else if (SkillBattle::InMining(battle)) TowerMiningData::Instance().AddBaseTowers(n);
    return true;
}

// --- ZorbitLevelUp ---

bool ZorbitLevelUp::Use(BattleManager& battle) {
    auto& towers = battle.towerList;
    if (towers.empty()) return true;
    const int n = data.buffValues.at(0);
    const int topLevel = Const::MaxUnitLevel() - 1;

    std::vector<TowerActor*> candidates;
    for (const auto& tower : towers) {
        // Candidates are taken in list order. The sort at the end of this method puts the highest
        // levels first, so the draw favours strong towers as long as the list keeps that order.
        if (static_cast<int>(candidates.size()) >= kCandidates) break;
        // The component is tested on its own because LevelOf gives 0 without one, which would pass
        // as a level to raise, and the LevelUp call below uses the component unchecked.
        if (tower->GetActorComponent<TowerAttrComponent>() && LevelOf(*tower) != topLevel)
            candidates.push_back(tower.Get());
    }
    std::vector<TowerActor*> chosen;
    // Draws without putting back: the erase keeps a tower from being chosen twice, and the loop
    // ends early when the candidates run out, so n = 5 with 3 candidates gives 3 towers.
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        const auto r = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        chosen.push_back(candidates[r]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(r));
    }

    // The level-up skill's row of each table, whose icon the popup shows.
    const int popupSkill = SkillBattle::InRankEndless(battle) ? 6 : SkillBattle::InMining(battle) ? 8 : 11;
    for (TowerActor* tower : chosen) {
        tower->GetActorComponent<TowerAttrComponent>()->LevelUp();
        // Only the popup depends on the buff component; a tower without it, or without a popup,
        // still levels up and is still reported to the battle.
        if (auto* buff = tower->GetActorComponent<TowerBuffComponent>()) {
            if (upBuffMono* popup = upBuffMono::Of(buff->towerMono.Get())) {
                popup->setData(popupSkill);
                popup->play();
            }
        }
        // Comes after LevelUp, so the battle is told of a tower that already has its new level,
        // and before the sort, while the list is still in its old order.
        battle.OnTowerCombined(*tower);
    }

    // Highest level first, and the smaller uid first within a level: levels 5, 7, 5 with uids 4,
    // 9, 2 end in the uid order 9, 2, 4.
    std::stable_sort(towers.begin(), towers.end(), [](const ActorHandle<TowerActor>& a, const ActorHandle<TowerActor>& b) {
        const int la = LevelOf(*a);
        const int lb = LevelOf(*b);
        if (la != lb) return la > lb;
        return a->uid < b->uid;
    });
    return true;
}

// --- RankEndlessTechniqueUp ---

bool RankEndlessTechniqueUp::Use(BattleManager&) {
    RankEndlessTechniqueType type{};
    switch (data.buffTypes.at(0)) {
        case 1: type = RankEndlessTechniqueType::Atk; break;
        case 2: type = RankEndlessTechniqueType::Crit; break;
        case 3: type = RankEndlessTechniqueType::kj_hc; break;
        case 4: type = RankEndlessTechniqueType::doubleShoot; break;
        // A type outside 1 to 4 raises nothing, yet the skill still counts as used up.
        default: return true;
    }
    auto& techniques = TechniqueData::Instance();
    techniques.LevelUpRankEndlessTech(type);
    if (data.buffValues.at(0) == 2) techniques.LevelUpRankEndlessTech(type);
    return true;
}

// --- BiggerZorbit ---

bool BiggerZorbit::Activate(BattleManager&, bool) {
    const int amount = data.buffValues.at(0);
    // Builds on the stored count and not on this object's own, so charges saved by another object
    // of the kind are included: 2 stored and an amount of 3 give 5.
    count = SaveDataManager::HasKey(SaveKeys::BiggerZorbit) ? SaveDataManager::LoadInt(SaveKeys::BiggerZorbit, 0) + amount : amount;
    SaveDataManager::SaveInt(SaveKeys::BiggerZorbit, count);
    return false;
}

bool BiggerZorbit::Use(BattleManager&) {
    count -= 1;
    // Saved at each use, so a later Activate adds to what is really left.
    SaveDataManager::SaveInt(SaveKeys::BiggerZorbit, count);
    return count < 1;
}

void BiggerZorbit::Reset(BattleManager&) { SaveDataManager::DeleteKey(SaveKeys::BiggerZorbit); }

// --- EndlessAttack ---

bool EndlessAttack::Use(BattleManager&) {
    auto& techniques = TechniqueData::Instance();
    for (int i = 0, n = data.buffValues.at(0); i < n; ++i)
        techniques.LevelUpRankEndlessTech(RankEndlessTechniqueType::Strengthen);
    return true;
}

// Replaces the base version without calling it, so this adds a stack and lays none of the row's
// buffs.
void EndlessAttack::ApplyToTower(TowerBuffComponent& tower) {
    tower.atkLevelStacks += 1;
    if (auto* view = tower.towerMono.Get()) view->SetDebugText(std::to_string(tower.atkLevelStacks));
}
