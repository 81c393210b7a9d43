// A monster of the battle: the level's one enemy, carrying the rewards of its kill.
#pragma once

#include "battle/BaseActor.h"
#include "core/BigInteger.h"

// The spawner loads its view right after construction (the normal or the endless-boss
// template) and copies the rewards in.
class MonsterActor : public BaseActor {
public:
    explicit MonsterActor(int uid);

    // Leaves the battle's monster list, then the base destruction.
    void Destroy() override;
    // Hit points reached 0: destroyed, then Battle_OnMonsterBeKilled(overkill, coin, kjCoin) is
    // raised and the kill is counted for the achievements.
    void Kill(const BigInteger& overkill);

    BigInteger coin;
    BigInteger kjCoin;
};
