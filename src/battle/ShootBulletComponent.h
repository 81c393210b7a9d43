// A tower's shooting: when it fires, whom it aims at, the damage of the shot and the tower's
// DPS figure.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"
#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "engine/runtime/Math.h"

class MonsterActor;
class TowerBuffComponent;

// What the target choice returns: the unit direction of the shot and the monster aimed at
// (none when there was no monster: the shot keeps the last direction). The target is a handle:
// a choice kept past its monster's end sees none, as if no monster had been there.
struct TargetChoice {
    engine::Vec2 aimDir;
    ActorHandle<MonsterActor> target;
};

// A tower fires from its shot timer (in the endless modes only while no monster is present),
// at the end of a slide (not in the ranked endless mode), once per settled swipe in the
// endless modes, and after a merge. Nothing fires while the chapter is halted between levels.
class ShootBulletComponent : public BaseComponent {
public:
    static constexpr float kBulletSpeed = 1600.0f;
    static constexpr int kNormalBullet = 1;
    static constexpr int kMergeBullet = 3;
    static constexpr const char* kAttackState = "TowerAtk";
    static constexpr const char* kNormalSound = "攻击-弓箭";
    static constexpr const char* kMergeSound = "攻击-合成首发";

    // The attack comes from the unit's upgrades, or in the ranked endless mode from its power.
    ShootBulletComponent(float baseInterval, std::int32_t unitId, std::shared_ptr<TechBuffParam> techBuff,
                         std::shared_ptr<BuffParam> buff);

    // Subscribes OnTowerLevelUp to Battle_OnTowerLevelUp / unsubscribes it.
    void OnAdd() override;
    void OnRemove() override;
    // The shot timer and the cooldown fill.
    void Update() override;

    // Fires one bullet at the nearest monster (or along the last direction).
    void Shoot(bool mergeShot);
    // The end of a slide: a shot unless the chapter is halted; the timer restarts either way.
    void ShootAfterMove();
    // A merge created this tower: a merge shot, and in the ranked endless mode maybe a second.
    void MergeShot();
    // The level-up skill raised the tower: the attack of the new level (the unit id stays).
    void SetLevel(std::int32_t level);
    // The player upgraded a unit: the attack of the creation unit id, in every mode.
    void OnTowerLevelUp();

    float GetShootInterval() const;
    bool IsMoving() const;
    TargetChoice ChooseTarget(engine::Vec2 from);
    // The damage of one shot before critical hits and merge bonus.
    BigInteger GetDps() const;

    // ((techAtk + 1) + atkBuff) × 100 in single precision, truncated: the percent applied to a
    // shot (0.06 and 0.3 give 135).
    static std::int64_t AttackPercent(float techAtk, float atkBuff);
    // The ranked double-shot technique's chance at its current level; 0 while not learned.
    static float DoubleShotChance();
    // The sum of the additions, each taken as its low 32 bits, signed.
    static BigInteger DpsAddSum(const std::vector<RankDpsAddData>& adds);

    std::shared_ptr<TechBuffParam> techBuff;
    std::shared_ptr<BuffParam> buff;
    float shootTimer = 0.0f;
    float baseInterval = 0.0f;
    std::int32_t unitId = 0;
    std::int64_t attack = 0;
    engine::Vec2 aimDirection{0.0f, 1.0f};

private:
    static std::int64_t AttackOf(std::int32_t level);
    TowerBuffComponent* Buffs() const;
    Core::Events::ScopedConnection m_onTowerLevelUp;
};
