// The endless mode: an unbounded run of single-boss levels whose hit points double from level
// to level; no countdown, no revive, no skill offer.
#pragma once

#include "core/BigInteger.h"
#include "core/EventManager.h"

// The level lives in LevelEndlessData. A kill of the last monster starts the next level at
// once; the run itself ends outside the mode, when the battle manager finds the board stuck.
class EndlessComponent {
public:
    EndlessComponent();
    EndlessComponent(const EndlessComponent&) = delete;
    EndlessComponent& operator=(const EndlessComponent&) = delete;

    void Init(int level);
    // The stored level again, with a full boss; the level does not advance.
    void Continue();
    void StartBattle(int level);
    void OnMonsterKilled(BigInteger overkill, BigInteger coin, BigInteger kjCoin);
    void BattleEnd();
    void Destroy();

private:
    Core::Events::ScopedConnection m_onMonsterKilled;
};
