// The chapter mode: a main-line chapter played level by level, one monster and one countdown
// per level, one revive, a skill offer on the first level and a halt between levels.
#pragma once

#include "core/BigInteger.h"
#include "core/EventManager.h"

class BattleManager;

// States: level running (StartBattle, Revive) → won (the last monster killed; halted before
// the next level, or the chapter over after its last level) or expired (the countdown below
// 0: a revive offer the first time, the game-over panel the second time). SetPaused freezes
// the countdown in any state. The progress lives in LevelData; the countdown, the monster's
// hit points and the revive offer are not stored, so Continue restarts the level (or returns
// to the halted screen).
class ChapterComponent {
public:
    explicit ChapterComponent(BattleManager* owner);
    ChapterComponent(const ChapterComponent&) = delete;
    ChapterComponent& operator=(const ChapterComponent&) = delete;

    void Init(int chapter);
    void Continue();
    void StartBattle(int chapter, int level);
    // The battle manager has granted the new level's Zorbits and releases the pause right after.
    void StartNextLevel();
    // The full time again and ten more new Zorbits; the monster keeps its hit points.
    void Revive();
    void Update();
    void SetPaused(bool pause);
    void OnMonsterKilled(BigInteger overkill, BigInteger coin, BigInteger kjCoin);
    void BattleEnd(bool won);
    void OnSkillDialogClosed();
    void OnReorder() {}
    // Unsubscribes the two handlers; also done by the destructor.
    void Destroy();

    BattleManager* battleManager;
    float countdown = 0.0f;
    bool timerRunning = false;
    bool paused = false;
    bool reviveUsed = false;

private:
    Core::Events::Subscriptions m_subscriptions;
};
