// The timed skills of the whole board: an aura buffs every tower while its time runs; the
// gold aura turns the damage dealt meanwhile into chapter coins.
#pragma once

#include "skills/BuffSkill.h"

// Everything of the buff skill: its row targets All, so activation buffs every tower and
// expiry takes the buffs off again; towers created meanwhile get it from the aura manager.
class Aura : public BuffSkill {
public:
    explicit Aura(int id) : BuffSkill(id) {}
};

// Counting: the battle manager's damage accumulator is set. Expire and Reset pay out
// damage / 10000 coins and return to idle, so a second call never pays twice.
class GoldAura : public BuffSkill {
public:
    static constexpr int kDamagePerCoin = 10000;

    explicit GoldAura(int id) : BuffSkill(id) {}

    // Starts a new tally (one already running is dropped with its damage). False.
    bool Activate(BattleManager& battle, bool showPopup) override;
    void Expire(BattleManager& battle) override;
    // A gold aura still running at the battle's end pays out.
    void Reset(BattleManager& battle) override { Expire(battle); }
};
