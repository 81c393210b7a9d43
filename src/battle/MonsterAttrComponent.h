// A monster's hit points: damage, the hit-point sync and death.
#pragma once

#include <memory>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"

class MonsterAttrComponent : public BaseComponent {
public:

    // Keeps the record and sets its expected hit points to its hit points.
    explicit MonsterAttrComponent(std::shared_ptr<MonsterAttrParam> param);

    // The first hit-point sync (raised in the event bus's next pass).
    void OnAdd() override;

    const BigInteger& GetHp() const { return param->hp; }
    const BigInteger& GetMaxHp() const { return param->maxHp; }
    void ReduceExpectedHp(const BigInteger& amount) { param->expectedHp -= amount; }
    // Hit points fall by the damage, never below 0; an endless boss stores them (and in the
    // ranked endless mode every monster does); at 0 the monster is killed with the damage
    // beyond its hit points.
    void TakeDamage(const BigInteger& damage);

    // hp / maxHp truncated to four decimals; 0 when maxHp is not positive.
    static float HpRatio(const BigInteger& hp, const BigInteger& maxHp);

    std::shared_ptr<MonsterAttrParam> param;

private:
    void SyncHp(bool initial);
};
