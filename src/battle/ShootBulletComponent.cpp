// ShootBulletComponent: tower shots and the DPS figure.
#include "battle/ShootBulletComponent.h"

#include <algorithm>
#include <limits>

#include "battle/BattleManager.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/MoveComponent.h"
#include "battle/TowerBuffComponent.h"
#include "battle/TowerMono.h"
#include "core/EventManager.h"
#include "core/LockUtility.h"
#include "data/BattleFormular.h"
#include "data/TechniqueData.h"
#include "data/TowerEndlessData.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {
// The mode is read from the live battle on each call, so the ranked component must already exist
// when a tower is built, or its attack comes from the other table.
bool Ranked() { return BattleManager::Instance().rankEndlessComponent != nullptr; }

// The merge-damage technique's share of the line-up damage; 0 while it is not learned.
float MergeDamageShare() {
    // Each mode keeps its own level and its own row table. The check for a level below 1 comes
    // before the row lookup, so no row is asked for an unlearned technique.
    TechniqueData& tech = TechniqueData::Instance();
    if (Ranked()) {
        const int level = tech.GetRankEndlessTechLevel(RankEndlessTechniqueType::kj_hc);
        return level < 1 ? 0.0f : TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType::kj_hc, level).value;
    }
    const int level = tech.GetBattleTechLevel(TechniqueType::kj_hc);
    return level < 1 ? 0.0f : TechniqueData::GetTechRow(TechniqueType::kj_hc, level).value;
}

}  // namespace

float ShootBulletComponent::DoubleShotChance() {
    const int level = TechniqueData::Instance().GetRankEndlessTechLevel(RankEndlessTechniqueType::doubleShoot);
    return level < 1 ? 0.0f : TechniqueData::GetRankEndlessTechRow(RankEndlessTechniqueType::doubleShoot, level).value;
}

// A null buffs gets a fresh BuffParam, so buff is dereferenced without checks. A null techBuff
// stays null, which is why each use of it tests first.
ShootBulletComponent::ShootBulletComponent(float interval, std::int32_t unit, std::shared_ptr<TechBuffParam> tech,
                                           std::shared_ptr<BuffParam> buffs)
    : techBuff(std::move(tech)), buff(buffs ? std::move(buffs) : std::make_shared<BuffParam>()),
      baseInterval(interval), unitId(unit), attack(AttackOf(unit)) {}

std::int64_t ShootBulletComponent::AttackOf(std::int32_t level) {
    if (Ranked()) return LockUtility::ToLong(BattleFormular::GetTowerPower(level));
    return BattleFormular::GetTowerAttack(level);
}

void ShootBulletComponent::OnAdd() {
    m_onTowerLevelUp =
        EventManager::Instance().Subscribe<EventType::Battle_OnTowerLevelUp>(this, &ShootBulletComponent::OnTowerLevelUp);
}

void ShootBulletComponent::OnRemove() { m_onTowerLevelUp.Disconnect(); }

TowerBuffComponent* ShootBulletComponent::Buffs() const {
    return owner ? owner->GetActorComponent<TowerBuffComponent>() : nullptr;
}

// The sum, the product and the cut to an integer run in this order in single precision. Regrouping
// them can move the result across a whole number and change the percent by one.
std::int64_t ShootBulletComponent::AttackPercent(float techAtk, float atkBuff) {
    const float factor = (techAtk + 1.0f) + atkBuff;
    const float percent = factor * 100.0f;
    return static_cast<std::int64_t>(percent);
}

BigInteger ShootBulletComponent::DpsAddSum(const std::vector<RankDpsAddData>& adds) {
    BigInteger sum = 0;
    // Going through the unsigned type keeps the low 32 bits before the sign is applied: 4294967301
    // counts as 5, and 4294967295 as -1.
    for (const RankDpsAddData& add : adds) sum += static_cast<std::int32_t>(static_cast<std::uint32_t>(add.addValue));
    return sum;
}

// The fixed reduction comes off first, then the two shares multiply rather than add: base 1.0 with
// techSpeed 0.2 and speedBuff 0.5 gives 1.0 × 0.8 × 0.5 = 0.4. Nothing bounds the result, so
// callers must cope with zero or less.
float ShootBulletComponent::GetShootInterval() const {
    float interval = baseInterval - static_cast<float>(buff->fixSpeed);
    if (techBuff) interval *= 1.0f - techBuff->techSpeed;
    return interval * (1.0f - buff->speedBuff);
}

bool ShootBulletComponent::IsMoving() const {
    auto* move = owner ? owner->GetActorComponent<MoveComponent>() : nullptr;
    return move && move->moving;
}

void ShootBulletComponent::Update() {
    BattleManager& battle = BattleManager::Instance();
    // Both returns come before the timer is advanced, so the cooldown and its fill stand still
    // while they apply and resume from the same value.
    if ((battle.endlessComponent || battle.rankEndlessComponent) && battle.HasMonsters()) return;
    if (battle.nextGameStop) return;
    shootTimer += engine::Time::deltaTime();
    const float interval = GetShootInterval();
    engine::GameObject* view = owner ? owner->view() : nullptr;
    if (auto* mono = view ? view->GetComponent<TowerMono>() : nullptr) {
        // The fill runs from 1 just after a shot down to 0 when the next is due. An interval of
        // zero or less shows an empty fill instead of dividing by it.
        if (engine::Image* cd = mono->CdImage())
            cd->SetFillAmount(interval > 0.0f ? std::clamp(1.0f - shootTimer / interval, 0.0f, 1.0f) : 0.0f);
    }
    // The timer goes on counting during a move, so a shot that falls due then waits for the first
    // update after it, unless ShootAfterMove has restarted the timer.
    if (shootTimer > interval && !IsMoving()) {
        Shoot(false);
        shootTimer = 0.0f;
    }
}

// Scans the whole monster list for the smallest distance. The strict comparison lets the earlier
// monster win a tie. With no candidate the choice keeps the last direction and an empty target.
TargetChoice ShootBulletComponent::ChooseTarget(engine::Vec2 from) {
    float best = std::numeric_limits<float>::infinity();
    TargetChoice choice{aimDirection, nullptr};
    for (const auto& monster : BattleManager::Instance().monsterList) {
        auto* move = monster.Get()->GetActorComponent<MoveComponent>();
        if (!move) continue;
        const engine::Vec2 d = move->moveParam->position - from;
        const float distance = d.Length();
        if (distance < best) {
            // A monster exactly on the tower has no direction to normalise, so the last one is
            // used; dividing by the zero distance would send the bullet nowhere valid.
            choice.aimDir = distance > 0.0f ? d / distance : aimDirection;
            best = distance;
            choice.target = monster;
        }
    }
    // Remembered for the next shot, which falls back on it when no monster is present.
    aimDirection = choice.aimDir;
    return choice;
}

void ShootBulletComponent::Shoot(bool mergeShot) {
    if (!owner) return;
    auto* move = owner->GetActorComponent<MoveComponent>();
    const engine::Vec2 from = move ? move->moveParam->position : engine::Vec2{};
    if (engine::GameObject* view = owner->view())
        if (auto* mono = view->GetComponent<TowerMono>())
            if (engine::Animator* animator = mono->animator.Get()) animator->Play(kAttackState);

    const TargetChoice choice = ChooseTarget(from);
    // The amount announced to the target is the bare attack, before stacks, additions, percent and
    // merge share.
    if (MonsterActor* target = choice.target.Get())
        if (auto* attr = target->GetActorComponent<MonsterAttrComponent>()) attr->ReduceExpectedHp(attack);

    TowerBuffComponent* buffs = Buffs();
    const std::int64_t stacks = buffs ? buffs->atkLevelStacks : 0;
    // All flat amounts are summed before the percent, so it raises them too: attack 100, 5 stacks
    // and fixAtk 20 at 135 percent give 125 × 135 / 100 = 168. Multiplying before dividing loses
    // only the final fraction.
    BigInteger damage = BigInteger(attack + stacks) + (buffs ? DpsAddSum(buffs->dpsAdds) : BigInteger(0)) + buff->fixAtk;
    const float techAtk = techBuff ? techBuff->techAtk : 0.0f;
    damage = damage * AttackPercent(techAtk, buff->atkBuff) / 100;

    const float share = MergeDamageShare();
    // The merge part is added after the tower's own percent and is not raised by it. A share of
    // 0.5 on a base of 1000 adds 500; an unlearned technique adds 0.
    if (mergeShot) {
        const BigInteger base = Ranked() ? BattleManager::Instance().SumTowerDps() : TowerEndlessData::Instance().bestSaveDps;
        const float percent = share * 100.0f;
        damage += base * static_cast<std::int64_t>(percent) / 100;
    }

    // Technique and skill chances add up, capped at certainty: 0.7 and 0.5 give 1, not 1.2.
    const float crit = std::min(1.0f, (techBuff ? techBuff->techCrit : 0.0f) + buff->critBuff);
    BulletParam bullet;
    bullet.moveParam->position = from;
    bullet.moveParam->direction = choice.aimDir;
    bullet.moveParam->speed = kBulletSpeed;
    bullet.attrParam->damage = damage;
    bullet.attrParam->critRate = crit;
    bullet.attrParam->critDmg = buff->critDmgBuff;

    // A merge shot without the technique flies and sounds like a normal one.
    const bool mergeBullet = share > 0.0f && mergeShot;
    BattleManager::Instance().CreateBullet(bullet, mergeBullet ? kMergeBullet : kNormalBullet);
    SoundManager::Instance().PlaySound(mergeBullet ? kMergeSound : kNormalSound);
}

void ShootBulletComponent::ShootAfterMove() {
    if (!BattleManager::Instance().nextGameStop) Shoot(false);
    // Restarted even when no shot was fired, so a halted chapter does not leave a nearly due shot
    // behind.
    shootTimer = 0.0f;
}

void ShootBulletComponent::MergeShot() {
    if (!BattleManager::Instance().nextGameStop) {
        Shoot(true);
        TowerBuffComponent* buffs = Buffs();
        // The flag from TowerBuffComponent says whether this tower qualifies by rank; the roll
        // then decides by technique level. The second shot is a full merge shot that chooses its
        // target again. A chance of 0 cannot succeed, as the roll is never below 0.
        if (buffs && buffs->doubleShoot) {
            const float roll = engine::Random::Range(0.0f, 1.0f);
            if (roll < DoubleShotChance()) Shoot(true);
        }
    }
    shootTimer = 0.0f;
}

void ShootBulletComponent::SetLevel(std::int32_t level) { attack = AttackOf(level); }

void ShootBulletComponent::OnTowerLevelUp() { attack = BattleFormular::GetTowerAttack(unitId); }

// Follows the formula of Shoot up to the percent, so a change to the order of terms there belongs
// here as well. In this figure the ranked additions count only in the ranked mode.
BigInteger ShootBulletComponent::GetDps() const {
    TowerBuffComponent* buffs = Buffs();
    const std::int64_t stacks = buffs ? buffs->atkLevelStacks : 0;
    std::int64_t base = attack + stacks;
    if (Ranked() && buffs) base += LockUtility::ToLong(DpsAddSum(buffs->dpsAdds));
    const float techAtk = techBuff ? techBuff->techAtk : 0.0f;
    return (BigInteger(base) + buff->fixAtk) * AttackPercent(techAtk, buff->atkBuff) / 100;
}
