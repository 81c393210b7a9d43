// A skill whose effect is a set of buffs laid on the towers its row chooses; the base of the
// aura, artifact and ranked endless attack skills.
#pragma once

#include <vector>

#include "skills/BaseSkill.h"

class TowerActor;
class TowerBuffComponent;

// Keeps no state between calls: what it did lives in the towers' records. The buffs are the
// pairs (buffTypes[i], buffValues[i]) of its row.
class BuffSkill : public BaseSkill {
public:
    enum SelectType : int {
        None = 0,
        Random = 1,        // one tower of all
        RandomIgonre = 2,  // one tower that does not carry the skill yet, else as Random
        All = 3,           // every tower
    };

    explicit BuffSkill(int id) : BaseSkill(id) {}

    // Lays the skill on its targets; the popup of each single target is shown when asked
    // for. Always false: the skill manager keeps a buff skill.
    bool Activate(BattleManager& battle, bool showPopup) override;
    // An All skill comes off the towers that carry it; a skill of single towers stays on them.
    void Expire(BattleManager& battle) override;
    void Reset(BattleManager&) override {}
    // Records the skill on the tower and adds its buffs.
    virtual void ApplyToTower(TowerBuffComponent& tower);

    // The towers for a select type: a new list of one for Random and RandomIgonre, the
    // battle's own list for All; empty when there is no target.
    std::vector<TowerActor*> SelectTargets(BattleManager& battle, int selectType);
    // The mirror of the base ApplyToTower.
    void RemoveFromTower(TowerBuffComponent& tower);

protected:
    // The targets of Activate (with RandomIgonre falling back to Random); false when there
    // is none. Each target's popup is shown first when asked for and the skill targets
    // single towers, then ApplyToTower runs on it.
    bool ApplyToTargets(BattleManager& battle, bool showPopup);
    // True when the tower may receive the skill under RandomIgonre.
    bool Qualifies(TowerActor& tower) const;
};
