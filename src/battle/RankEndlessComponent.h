// The ranked endless mode: the endless run whose score goes to the leaderboard, with the
// ranked boss formula, a skill offer on every level and the boss's hit points kept over a
// restart.
#pragma once

#include "core/BigInteger.h"
#include "core/EventManager.h"

// The level lives in LevelRankEndlessData, the boss's hit points under
// "RankEndlesssBossNowHp" (written by the monster after every hit). Every level opens with a
// skill offer that pauses the battle loop until the dialog closes.
class RankEndlessComponent {
public:
    RankEndlessComponent();
    RankEndlessComponent(const RankEndlessComponent&) = delete;
    RankEndlessComponent& operator=(const RankEndlessComponent&) = delete;

    void Init(int level);
    // The stored level's boss with its stored hit points (a full boss when none are stored or
    // they are not above 0), then the pending skill offer drawn at select level 1.
    void Continue();
    void StartBattle(int level);
    // The next level once no monster is left; the score is raised after every kill.
    void OnMonsterKilled(BigInteger overkill, BigInteger coin, BigInteger kjCoin);
    void BattleEnd();
    // The offer's close callback: the battle loop runs again, and a run that ran out of moves
    // while the choice was open ends now.
    static void OnSkillDialogClosed();
    // Deletes the stored hit points and unsubscribes.
    void Destroy();

    // 2 on every fifth level, else 1.
    static int SelectLevelOf(int level) { return level % 5 == 0 ? 2 : 1; }

private:
    void SpawnBoss(int level, const BigInteger& hp, const BigInteger& maxHp);
    Core::Events::ScopedConnection m_onMonsterKilled;
};
