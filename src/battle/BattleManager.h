// The battle manager: owns the run of a battle in its modes (chapter, endless, ranked endless,
// mining), its merge board, its skill manager and its lists of towers, monsters and bullets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/ActorParams.h"
#include "battle/BattleSkillSystem.h"
#include "core/BigInteger.h"
#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/input/Input.h"
#include "engine/runtime/Math.h"

class BaseActor;
class BulletActor;
class ChapterComponent;
class CombineManager;
class EndlessComponent;
class MiningComponent;
class MonsterActor;
class RankEndlessComponent;
class TowerActor;

namespace engine {
class SceneManager;
}

// The first-launch intro is due; the guided first battle is on.
struct BattleTutorialState {
    bool introPending = false;
    bool battleStepActive = false;
};

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update,
// BeforeAllManagerDestroy, Destroy. Lives from the registry's start to its shutdown and
// survives scene changes.
//
// States: idle (no mode, the start screen) → one mode (started or resumed; the battle screen
// "MainPanel" is opened first and the mode is built in its ready callback) → idle again by
// the mode's end routine. At most one mode component is set; code that branches on the mode
// tests chapter, endless, ranked endless, mining in that order. `combineManager` is set
// exactly while a mode is active. Within the chapter, `nextGameStop` marks the halt before
// the next level (stored under "nextGameStop" so that it survives a restart).
//
// Everything runs on the main thread: registry passes, event handlers (the battle's events
// below), timer callbacks of the swipe settles.
class BattleManager : public TSingleton<BattleManager>,
                      public IManager,
                      public IInit,
                      public IUpdate,
                      public IDestroy,
                      public IOnAllManagerInit,
                      public IBeforeAllManagerDestroy {
    friend class TSingleton<BattleManager>;

public:
    static constexpr const char* kBattleSceneName = "BattleScene";
    static constexpr const char* kMainPanelName = "MainPanel";
    static constexpr const char* kStartPanelName = "StartPanel";
    static constexpr const char* kSwipeSound = "战斗-滑动";
    static constexpr const char* kBattleMusic = "战斗";
    static constexpr const char* kStartMusic = "主界面";
    static constexpr const char* kNoSwipesTip = "本轮划动次数已经用完";
    static constexpr float kTowerShootInterval = 1.5f;
    static constexpr float kSettleDelayMs = 100.0f;
    static constexpr float kStuckCheckDelayMs = 2000.0f;
    static constexpr int kReviveSwipes = 10;

    // What the tutorial, above the battle, tells it for the battle scene's entry. The tutorial
    // pushes it whenever its chain or step changes; with no tutorial running, the game starts as
    // after it.
    using TutorialState = BattleTutorialState;
    static inline TutorialState tutorialState{};

    // The damage total the gold aura turns into coins.
    struct DmgAccumulator {
        BigInteger total = 0;
    };

    // The empty scene "BattleScene" that the battle enters at start-up (the battle itself lives
    // on the persistent battle screen); registered by Init when it is not yet.
    static void RegisterScene(engine::SceneManager& scenes);
    // The battle screen's first opening reads its template and makes its pictures and music
    // for the first time: tens of milliseconds in the frame of the tap that starts a battle.
    // Asked while the player looks at a still screen (the intro, the start screen), the
    // preloader has them ready by then.
    static void PreloadBattleScreen();

    // ---------------------------------------------------------------- registry passes
    // Registers the battle's view components and the battle scene.
    void Init() override;
    // Subscribes the battle's handlers, then the scene-entered routine: resume a stored
    // battle, or open the start screen; then the mine's offline income.
    void OnAllManagerInit() override;
    // The chapter's or mining fight's countdown, then the timed skills while the battle loop
    // runs and the chapter is not halted. Keys A, D, S and W swipe like a drag.
    void Update() override;
    void BeforeAllManagerDestroy() override;
    // Drops the board.
    void Destroy() override;

    // ---------------------------------------------------------------- event handlers
    void OnSceneLoadFinish(int curSceneName, bool isReorder);  // OnGameStart: a fresh chapter
    void OnGameOver();
    void OnKeyDown(engine::KeyCode key);                          // OnSomeKeyDown
    void StartEndless(bool best);
    void OnEndlessOver(bool);                                     // EndEndless
    void OnRegret();
    void OnReorder();
    void OnGameLoopStop(bool stop);
    void OnTouchGameOver();
    void OnSaveTowerData();
    void OnRevive();
    void OnSkillAcquired(std::vector<int> skillIds, bool extend);
    void OnDealDamage(BigInteger damage);
    void OnChapterReorder();
    void OnNextLevel();
    void OnNextLevelStop();                                       // UI_GameNextLevelStop
    void OnToggleNextGameStop(bool stop);
    void StartRankEndless();                                      // RankEndlessStart
    void EndRankEndless();                                        // RankEndlessOver
    void OnReopenRankEndless();
    void EndMining();                                             // MiningFightingOver
    void OnMiningFightingStart(engine::Vec2i cell);               // MiningFightingStart

    // ---------------------------------------------------------------- modes
    void OnEnterSceneCb();
    // Chapter: the mode created and started at level 1 of the chapter.
    void StartBattle(int chapter);
    void ResumeChapter();
    void ResumeChapterReady();
    void ContinueChapterComponent();
    // Endless: started at the best level (best) or level 1.
    void CreateEndlessComponent(bool best);
    void ResumeEndless();
    void ResumeEndlessReady();
    void ContinueEndlessComponent();
    // Ranked endless.
    void BeginRankEndless();
    void CreateRankEndlessComponent();
    void ResumeRankEndless();
    void ResumeRankEndlessReady();
    void ContinueRankEndlessComponent();
    // Mining: a fresh fight against the boss at the cell (its board is the mining record's),
    // and the resume of a pending fight.
    void StartMining(int x, int y);
    void ResumeMining();
    void ResumeMiningReady();
    void ContinueMiningComponent();
    // The end routines: everything cleared, the battle screen closed, the start screen opened.
    void EndChapter();
    void EndEndless();
    // level × 1000 + 2 × the ranked board's power.
    int RankScore() const;

    // ---------------------------------------------------------------- swipes
    // The board move of a swipe key; false for any other key or when nothing moved.
    bool MoveBoard(engine::KeyCode key);
    void ChapterSwipe(engine::KeyCode key);
    void ChapterSwipeDelay();
    void ChapterSwipeSettled();
    void MiningSwipe(engine::KeyCode key);
    void MiningSwipeDelay();
    void MiningSwipeSettled();
    void EndlessSwipe(engine::KeyCode key);
    void EndlessSwipeDelay();
    void EndlessSwipeSettled();
    void EndlessStuckCheck();
    void RankEndlessSreenSwip(engine::KeyCode key);
    // The ranked run's skill choice is made: a run that ran out of moves meanwhile ends now.
    void OnRankSkillChoiceMade();
    void RankEndlessSwipeDelay();
    void RankEndlessSwipeSettled();
    // One action to run once the current swipe has settled; a second one while one waits is
    // dropped.
    void SetReadyCallback(std::function<void()> action);
    // Runs and clears the waiting action (if any), then raises Battle_OnTechAffectTowerUpdate.
    void RunReadyCallback();
    // A skill raised the tower's level: the board's grid follows and is stored (not in endless).
    void OnTowerCombined(TowerActor& tower);

    // ---------------------------------------------------------------- actors
    // Each creation takes the next uid; none (and nothing listed) when the factory makes none.
    // The actor manager keeps the actor; the pointer is for the caller's call.
    TowerActor* CreateTower(const TowerParam& param);
    MonsterActor* SpawnMonster(const MonsterParam& param);
    BulletActor* CreateBullet(const BulletParam& param, int kind);
    // The actor's first occurrence leaves its list; an absent actor is no error.
    void RemoveTower(const BaseActor* tower);
    void RemoveMonster(const BaseActor* monster);
    void RemoveBullet(const BaseActor* bullet);
    // Destroys every actor of the list once, then empties it.
    void ClearMonsters();
    void ClearTowers();
    void ClearBullets();
    bool HasMonsters() const { return !monsterList.empty(); }
    // A new list of the first n towers (all of them when there are fewer).
    std::vector<ActorHandle<TowerActor>> GetFirstTowers(int n) const;
    // The sum of the towers' DPS figures, in list order (not divided by the shot interval).
    BigInteger GetTotalDps() const;
    BigInteger SumTowerDps() const { return GetTotalDps(); }

    // ---------------------------------------------------------------- state
    int uidCounter = 0;
    std::shared_ptr<CombineManager> combineManager;
    // The lists hold handles of live actors only: an actor leaves its list as it is destroyed.
    std::vector<ActorHandle<MonsterActor>> monsterList;
    // Strongest first: larger DPS figure, then smaller uid; sorted after every creation.
    std::vector<ActorHandle<TowerActor>> towerList;
    std::vector<ActorHandle<BulletActor>> bulletList;
    std::shared_ptr<MonsterParam> bossSnapshot;
    int snapshotLevel = 0;
    std::unique_ptr<BattleSkillSystem> skillManager;
    std::function<void()> readyCallback;
    bool isSwiping = false;
    bool nextGameStop = false;
    std::unique_ptr<ChapterComponent> chapterComponent;
    std::unique_ptr<EndlessComponent> endlessComponent;
    std::unique_ptr<RankEndlessComponent> rankEndlessComponent;
    std::unique_ptr<MiningComponent> miningComponent;
    bool isRunning = true;
    std::optional<DmgAccumulator> dmgAccumulator;

private:
    BattleManager();
    ~BattleManager();

    template <class Mode>
    void Retire(std::unique_ptr<Mode>& mode);
    void Subscribe();
    void OpenMainPanel(std::function<void()> ready);
    void OpenStartPanel(const char* firstScreen);
    void BuildMiningBoard();
    void ClearActorLists();
    void SortTowers();
    void ReadKeys();
    void CancelRankStuckCheck();
    void EndRankRunWhenStuck();

    // The ranked run's pending stuck-board check (0: none); a restart or the run's end drops
    // it, so that it cannot end the next run.
    std::uint32_t m_rankStuckTimer = 0;
    // The stuck board was found while the skill choice was open: the run ends once it is made.
    bool m_rankEndAfterChoice = false;
    // Mode objects ended from inside one of their own calls live until the next Update.
    std::tuple<std::vector<std::unique_ptr<ChapterComponent>>, std::vector<std::unique_ptr<EndlessComponent>>,
               std::vector<std::unique_ptr<RankEndlessComponent>>, std::vector<std::unique_ptr<MiningComponent>>>
        m_retired;
    void ClearRetired();
    Core::Events::Subscriptions m_subscriptions;
};
