// The mining fight mode: one fight with a countdown against the boss the mine keeps at a cell;
// no revive and no coins.
#pragma once

#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "data/MiningBossData.h"

class BattleManager;

// Stored: "MiningBoss_isNowPot" (the boss cell as JSON {"x":..,"y":..}),
// "MiningComponent_isOver" (1 while a fight is pending, 0 after it ended), and
// "MiningComponent_SkillLevel" (the select level of the fight's skill offers). A pending
// fight survives a restart and starts again from its beginning.
class MiningComponent {
public:

    explicit MiningComponent(BattleManager* owner);
    MiningComponent(const MiningComponent&) = delete;
    MiningComponent& operator=(const MiningComponent&) = delete;

    void Init();
    void Continue();
    // The boss at the stored cell, its design row (the first of its boss type), the background,
    // the countdown and the skill offer. A cell without a boss, or a boss type without a row,
    // starts nothing (logged).
    void StartBattle();
    void Update();
    void SetPaused(bool pause);
    void OnMonsterKilled(BigInteger overkill, BigInteger coin, BigInteger kjCoin);
    void BattleEnd(bool won);
    void OnSkillDialogClosed();
    void Destroy();

    // The stored cell; (0, 0) when none is stored or it cannot be read.
    static MiningCell LoadBossPos();
    static void SaveBossPos(int x, int y);
    static bool IsOver();
    static void ClearOver();
    static int GetSkillLevel();
    static void SetSkillLevel(int level);

    BattleManager* battleManager;
    float countdown = 0.0f;
    bool timerRunning = false;
    bool paused = false;

private:
    Core::Events::Subscriptions m_subscriptions;
};
