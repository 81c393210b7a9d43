// A tower's technique bonuses, the values it carries through merges and restarts (skill ids,
// artifact stacks, attack-level stacks, ranked damage additions) and its buff markers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"
#include "battle/TowerMono.h"
#include "core/EventManager.h"
#include "engine/object/Ref.h"

class BuffSkill;

// Attached first to every tower. The technique bonuses are recomputed only when
// Battle_OnTechAffectTowerUpdate is raised (after a swipe settles, after a board rebuild), so a
// tower fresh from a merge has none until then. The carried values change only through the
// skills and the merge board; they are never reset while the tower exists.
class TowerBuffComponent : public BaseComponent {
public:
    TowerBuffComponent(std::shared_ptr<TechBuffParam> techBuff, std::shared_ptr<BuffParam> buff,
                       engine::Ref<TowerMono> towerMono);

    // Subscribes OnTechAffectTowerUpdate / unsubscribes it.
    void OnAdd() override;
    void OnRemove() override;

    void OnTechAffectTowerUpdate() { RefreshTechBuffs(); }
    // The attack, crit and (outside the ranked endless mode) speed techniques reach the
    // strongest towers only: this tower gets a technique's value when it stands among the
    // first topCount towers of the battle's ranking. In the ranked endless mode the
    // double-shot technique sets doubleShoot the same way. Then RefreshBuffIcons.
    void RefreshTechBuffs();
    // Markers [attack, crit, ranked ? double shot : speed] and the artifact icon on the view.
    void RefreshBuffIcons();

    engine::Ref<TowerMono> towerMono;
    std::shared_ptr<TechBuffParam> techBuff;
    std::shared_ptr<BuffParam> buff;
    std::vector<std::int32_t> buffIds;
    std::vector<BuffSkill*> auraSkills;
    std::int32_t artifactStacks = 0;
    bool doubleShoot = false;
    std::int32_t atkLevelStacks = 0;
    std::vector<RankDpsAddData> dpsAdds;

private:
    bool AmongFirst(int count) const;
    // A tower dropped without being destroyed leaves the bus with it.
    Core::Events::ScopedConnection m_onTechUpdate;
};
