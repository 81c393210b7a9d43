// The consumable skills: four act once when taken (more Zorbits to place, a level-up of
// strong Zorbits, a ranked endless technique, the ranked strengthen technique); the bigger
// Zorbit is held with charges that each make one new Zorbit a level higher.
#pragma once

#include "skills/BaseSkill.h"
#include "skills/BuffSkill.h"
#include "skills/IConsumable.h"

// A skill that acts once, when taken, and is never held: Activate uses it and answers true.
class OneTimeSkill : public BaseSkill, public IConsumable {
public:
    explicit OneTimeSkill(int id) : BaseSkill(id) {}
    bool Activate(BattleManager& battle, bool) override { return Use(battle); }
    void Expire(BattleManager&) override {}
    void Reset(BattleManager&) override {}
};

// The count of Zorbits still to place grows by values[0] (chapter battle or mining fight;
// nothing elsewhere).
class MoreZorbit : public OneTimeSkill {
public:
    explicit MoreZorbit(int id) : OneTimeSkill(id) {}
    bool Use(BattleManager& battle) override;
};

// values[0] towers drawn among the first eight below the top level rise one level each.
class ZorbitLevelUp : public OneTimeSkill {
public:
    static constexpr int kCandidates = 8;

    explicit ZorbitLevelUp(int id) : OneTimeSkill(id) {}
    bool Use(BattleManager& battle) override;
};

// Raises the ranked endless technique that buffTypes[0] selects (1 Atk, 2 Crit, 3 kj_hc,
// 4 doubleShoot), twice when values[0] is 2. The offer leaves out rows past a technique's
// highest level; this skill does not check it.
class RankEndlessTechniqueUp : public OneTimeSkill {
public:
    explicit RankEndlessTechniqueUp(int id) : OneTimeSkill(id) {}
    bool Use(BattleManager& battle) override;
};

// Held with charges, also kept under the save key "BiggerZorbit" (which every object of the
// kind writes); one charge per swipe that places a new Zorbit.
class BiggerZorbit : public BaseSkill, public IConsumable {
public:

    explicit BiggerZorbit(int id) : BaseSkill(id) {}
    // The charges: the stored count (when one is stored) plus values[0]. False: held.
    bool Activate(BattleManager& battle, bool) override;
    void Expire(BattleManager&) override {}
    // Deletes the stored charges at the battle's end.
    void Reset(BattleManager&) override;
    // One charge less; true when none is left.
    bool Use(BattleManager& battle) override;

    int count = 0;
};

// Raises the ranked strengthen technique values[0] times when taken; a tower created with
// strengthen stacks gets them through ApplyToTower.
class EndlessAttack : public BuffSkill, public IConsumable {
public:
    explicit EndlessAttack(int id) : BuffSkill(id) {}
    bool Activate(BattleManager& battle, bool) override { return Use(battle); }
    // One strengthen stack more, shown in decimal on the tower.
    void ApplyToTower(TowerBuffComponent& tower) override;
    bool Use(BattleManager& battle) override;
};
