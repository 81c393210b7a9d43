// TowerBuffComponent: technique bonuses and carried values of a tower.
#include "battle/TowerBuffComponent.h"

#include "battle/BattleManager.h"
#include "battle/TowerActor.h"
#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "data/TechniqueData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// The params are shared pointers, so what RefreshTechBuffs writes is seen by whoever else holds
// the same object. Null ones are replaced, so the methods below dereference them freely.
TowerBuffComponent::TowerBuffComponent(std::shared_ptr<TechBuffParam> tech, std::shared_ptr<BuffParam> buffs,
                                       engine::Ref<TowerMono> mono)
    : towerMono(mono), techBuff(tech ? std::move(tech) : std::make_shared<TechBuffParam>()),
      buff(buffs ? std::move(buffs) : std::make_shared<BuffParam>()) {}

void TowerBuffComponent::OnAdd() {
    m_onTechUpdate = EventManager::Instance().Subscribe<EventType::Battle_OnTechAffectTowerUpdate>(this,
                                                        &TowerBuffComponent::OnTechAffectTowerUpdate);
}

void TowerBuffComponent::OnRemove() { m_onTechUpdate.Disconnect(); }

// Compares by identity with the ranking as it stands now, so the answer can change whenever towers
// are merged or added.
bool TowerBuffComponent::AmongFirst(int count) const {
    for (const auto& tower : BattleManager::Instance().GetFirstTowers(count))
        if (tower.Is(owner)) return true;
    return false;
}

void TowerBuffComponent::RefreshTechBuffs() {
    const bool ranked = BattleManager::Instance().rankEndlessComponent != nullptr;
    TechniqueData& tech = TechniqueData::Instance();
    // Cleared first because the bonuses below are added with +=. Without this, repeated refreshes
    // would pile up, and a tower that fell out of the ranking would keep its bonus.
    techBuff->techAtk = techBuff->techCrit = techBuff->techSpeed = 0.0f;

    const auto bonus = [&](TechniqueType type, RankEndlessTechniqueType rankType, float& into) {
        const int level = ranked ? tech.GetRankEndlessTechLevel(rankType) : tech.GetBattleTechLevel(type);
        // An unlearned technique leaves the cleared 0 and asks for no table row.
        if (level <= 0) return;
        if (ranked) {
            const auto row = TechniqueData::GetRankEndlessTechRow(rankType, level);
            if (AmongFirst(row.count)) into += row.value;
        } else {
            const auto row = TechniqueData::GetTechRow(type, level);
            if (AmongFirst(row.topCount)) into += row.value;
        }
    };
    bonus(TechniqueType::Atk, RankEndlessTechniqueType::Atk, techBuff->techAtk);
    bonus(TechniqueType::Crit, RankEndlessTechniqueType::Crit, techBuff->techCrit);
    // The rank type passed here is never read, since the call is made only outside the ranked
    // mode; there doubleShoot takes the place of speed.
    if (!ranked) bonus(TechniqueType::Speed, RankEndlessTechniqueType::doubleShoot, techBuff->techSpeed);

    doubleShoot = false;
    if (ranked) {
        // Stores only whether the tower qualifies. The chance itself is read and rolled in
        // ShootBulletComponent::MergeShot.
        const int level = tech.GetRankEndlessTechLevel(RankEndlessTechniqueType::doubleShoot);
        if (level > 0 && AmongFirst(TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType::doubleShoot, level).count))
            doubleShoot = true;
    }
    RefreshBuffIcons();
}

void TowerBuffComponent::RefreshBuffIcons() {
    const bool ranked = BattleManager::Instance().rankEndlessComponent != nullptr;
    // The order is a contract with TowerMono::UpdateBuffIcon, which matches markers to the
    // children of kejiCom by index. Reordering the list would light the wrong icons.
    std::vector<bool> markers{techBuff->techAtk > 0.0f, techBuff->techCrit > 0.0f,
                              ranked ? doubleShoot : techBuff->techSpeed > 0.0f};
    TowerMono* mono = towerMono.Get();
    // A tower without a view keeps its computed bonuses and merely shows nothing.
    if (!mono) return;
    const float attack = buff->atkBuff + static_cast<float>(LockUtility::ToLong(buff->fixAtk));
    mono->UpdateBuffIcon(attack, buff->critBuff, buff->speedBuff + static_cast<float>(buff->fixSpeed), artifactStacks,
                         markers);
}
