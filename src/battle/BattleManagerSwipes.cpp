// BattleManager: the swipes of the four modes with their settles, and the undo, sort,
// save-board, skill, pause and merge handlers.
#include "battle/BattleManager.h"

#include <nlohmann/json.hpp>

#include "battle/ActorManager.h"
#include "battle/BattleModes.h"
#include "battle/ChapterComponent.h"
#include "battle/CombineManager.h"
#include "battle/EndlessComponent.h"
#include "battle/MiningComponent.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/RankDpsAdds.h"
#include "battle/RankEndlessComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/BattleFormular.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/MiningBossDataCom.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "economy/EconomyManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_skill.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Timer callbacks reach the manager through its instance: it outlives every timer of a run.
void Later(float ms, void (BattleManager::*step)()) {
    // Only the step is captured, not the mode or board it was planned for. Either may be gone when
    // the timer fires, so the settle steps test for them again.
    TimerManager::Instance().DelayExecByMs(ms, [step] { (BattleManager::Instance().*step)(); });
}
void NextFrame(void (BattleManager::*step)()) {
    // Puts the step one frame after the caller; the swipe delays use it to run their settle in a
    // frame of its own.
    TimerManager::Instance().DelayExecByFrame(1, [step] { (BattleManager::Instance().*step)(); });
}

void PlaySwipeSound() { SoundManager::Instance().PlaySound(BattleManager::kSwipeSound); }

// The Zorbit level bonus of the consumable advance skills: the first one held is spent.
bool SpendAdvanceSkill(BattleSkillSystem* skills) {
    // Without a skill manager there is no bonus.
    if (!skills) return false;
    // Stops at the first skill that UseSkill accepts, so one swipe spends at most one of the
    // three, tried in this order.
    for (const char* name : {"进阶Ⅰ", "进阶Ⅱ", "进阶Ⅲ"})
        if (skills->UseSkill(name)) return true;
    return false;
}

// The chapter and mining boards count the new Zorbits left the same way.
struct CountedStore {
    // Plain function pointers are enough, as the lambdas below capture nothing and fetch their
    // data singleton at each call. The shared swipe code can thus serve both modes without knowing
    // which store it writes.
    bool (*hasLeft)();
    void (*use)();
    int (*left)();
    void (*setBoard)(const BoardGrid&);
    void (*saveArrays)(CombineManager&);
};

const CountedStore kChapterStore{
    [] { return TowerData::Instance().HasBaseTowerLeft(); },
    [] { TowerData::Instance().UseBaseTower(); },
    [] { return TowerData::Instance().GetBaseTowersLeft(); },
    [](const BoardGrid& grid) { TowerData::Instance().SetBoard(grid); },
    [](CombineManager& board) {
        // Saves the buff, artifact and attack level arrays only; the level grid is stored
        // separately through setBoard.
        TowerData::Instance().SaveArrays(board.GetBuffArray(), board.GetArtifactArray(), board.GetAtkLevelArray());
    },
};

const CountedStore kMiningStore{
    [] { return TowerMiningData::Instance().HasBaseTowerLeft(); },
    [] { TowerMiningData::Instance().UseBaseTower(); },
    [] { return TowerMiningData::Instance().GetBaseTowersLeft(); },
    [](const BoardGrid& grid) { TowerMiningData::Instance().SetBoard(grid); },
    [](CombineManager& board) {
        TowerMiningData::Instance().SaveArrays(board.GetBuffArray(), board.GetArtifactArray(), board.GetAtkLevelArray());
    },
};

// The swipe of the chapter and mining modes; true when it moved (the delay is then due).
bool CountedSwipe(BattleManager& battle, const CountedStore& store, engine::KeyCode key) {
    // The stock is tested before isSwiping, so the tip also shows for a key pressed while an
    // earlier swipe is still settling.
    if (!store.hasLeft()) {
        TipsManager::Instance().ShowTipAt(BattleManager::kNoSwipesTip, {0.0f, -50.0f});
        return false;
    }
    if (battle.isSwiping || !battle.combineManager) return false;
    PlaySwipeSound();
    // A swipe that moves nothing costs no Zorbit. The sort prompt appears only if no direction can
    // move; if another one can, the player just tries again.
    if (!battle.MoveBoard(key)) {
        if (!battle.combineManager->CanMove()) EventManager::Instance().Dispatch<EventType::UI_SortShow>();
        battle.isSwiping = false;
        return false;
    }
    // Spent only now that the board has really moved.
    store.use();
    // The new Zorbit is one level above the reborn level, or two with an advance skill: reborn
    // level 3 gives 4, or 5 with the skill. The skill is asked for only after a successful move,
    // so a blocked swipe does not use it up.
    const int level = TechniqueData::Instance().GetRebornLevel() + (SpendAdvanceSkill(battle.skillManager.get()) ? 2 : 1);
    battle.combineManager->SpawnRandom(level, true);
    // Stored after the spawn, so the saved grid holds the new Zorbit and agrees with the stock
    // just reduced.
    store.setBoard(battle.combineManager->levelGrid);
    EventManager::Instance().Dispatch<EventType::UI_UpDataTouchCnt>(store.left());
    return true;
}

void CountedSwipeSettled(BattleManager& battle, const CountedStore& store) {
    // The waiting action runs before the save because it may change the board; saving first would
    // leave its changes out. It may also drop the board, hence the test after it.
    battle.RunReadyCallback();
    if (battle.combineManager) {
        store.saveArrays(*battle.combineManager);
        // Tested again because the spawned Zorbit or the action may have taken the last move.
        if (!battle.combineManager->CanMove()) EventManager::Instance().Dispatch<EventType::UI_SortShow>();
    }
    battle.isSwiping = false;
}

// The endless boss's hit points before the swipe, for the undo.
void TakeBossSnapshot(BattleManager& battle, int level) {
    // The level is noted even when no monster is listed; in that case the hit points of the
    // earlier snapshot stay as they were. OnRegret reads both parts to rebuild the boss.
    battle.snapshotLevel = level;
    if (!battle.bossSnapshot) battle.bossSnapshot = std::make_shared<MonsterParam>();
    if (battle.monsterList.empty()) return;
    if (auto* attr = battle.monsterList.front()->GetActorComponent<MonsterAttrComponent>()) {
        battle.bossSnapshot->attrParam->hp = attr->GetHp();
        battle.bossSnapshot->attrParam->maxHp = attr->GetMaxHp();
    }
}

void RaiseRankEndlessOver() {
    // This only announces the result. The mode, its board and its actors stay in place until the
    // end routine runs.
    const LevelRankEndlessData& progress = LevelRankEndlessData::Instance();
    EventManager::Instance().Dispatch<EventType::UI_ShowRankEndlessOverPanel>(progress.level, progress.CalcLevelValue(EconomyManager::Instance().MineOutputPerSecond()));
}

void RaiseEndlessOver() {
    const LevelEndlessData& progress = LevelEndlessData::Instance();
    EventManager::Instance().Dispatch<EventType::UI_ShowEndlessOverPanel>(progress.level, progress.IsBoardBetter());
}

}  // namespace

// ------------------------------------------------------------------ key dispatch

void BattleManager::OnKeyDown(engine::KeyCode key) {
    if (chapterComponent) ChapterSwipe(key);
    else if (endlessComponent) EndlessSwipe(key);
    else if (rankEndlessComponent) RankEndlessSreenSwip(key);
    else if (miningComponent) MiningSwipe(key);
}

// Moves the board and nothing else: the sound, the stock, the spawn and the saving belong to the
// callers. A and D slide the rows, W and S the columns.
bool BattleManager::MoveBoard(engine::KeyCode key) {
    if (!combineManager) return false;
    switch (key) {
        case engine::KeyCode::A: return combineManager->SlideRowsToStart();
        case engine::KeyCode::D: return combineManager->SlideRowsToEnd();
        case engine::KeyCode::S: return combineManager->SlideColumnsToEnd();
        case engine::KeyCode::W: return combineManager->SlideColumnsToStart();
        // Callers can't tell another key from a blocked swipe, as both return false.
        default: return false;
    }
}

// ------------------------------------------------------------------ chapter and mining

void BattleManager::ChapterSwipe(engine::KeyCode key) {
    // CountedSwipe returns true only after a real move, so a refused swipe starts no timer. After
    // a move the settle comes 100 ms plus one frame later, through ChapterSwipeDelay.
    if (!CountedSwipe(*this, kChapterStore, key)) return;
    Later(kSettleDelayMs, &BattleManager::ChapterSwipeDelay);
    isSwiping = true;
}

void BattleManager::ChapterSwipeDelay() {
    NextFrame(&BattleManager::ChapterSwipeSettled);
    isSwiping = false;
}

void BattleManager::ChapterSwipeSettled() {
    // A settle that outlives its chapter must not write the next battle's grids.
    if (!chapterComponent) {
        // The flag is cleared even though the settle is dropped; left set, it would block swipes
        // in the next battle.
        isSwiping = false;
        return;
    }
    CountedSwipeSettled(*this, kChapterStore);
}

void BattleManager::MiningSwipe(engine::KeyCode key) {
    if (!CountedSwipe(*this, kMiningStore, key)) return;
    Later(kSettleDelayMs, &BattleManager::MiningSwipeDelay);
    isSwiping = true;
}

void BattleManager::MiningSwipeDelay() {
    NextFrame(&BattleManager::MiningSwipeSettled);
    isSwiping = false;
}

void BattleManager::MiningSwipeSettled() {
    // The fight can end during the delay, for example by its countdown. Its arrays must then not
    // be saved from whatever board is current.
    if (!miningComponent) {
        isSwiping = false;
        return;
    }
    CountedSwipeSettled(*this, kMiningStore);
}

// ------------------------------------------------------------------ endless

void BattleManager::EndlessSwipe(engine::KeyCode key) {
    // The over panel is raised in two cases: the stock is empty, or IsBoardUnchanged() holds and
    // no move is left. While a swipe is settling and there is stock, the key is ignored.
    TowerEndlessData& store = TowerEndlessData::Instance();
    if (store.HasBaseTowerLeft()) {
        if (isSwiping || !combineManager) return;
        if (!store.IsBoardUnchanged() || combineManager->CanMove()) {
            const bool moved = MoveBoard(key);
            // Played whether or not the board moved, so a blocked direction is heard as well.
            PlaySwipeSound();
            if (moved) {
                isSwiping = true;
                // A successful move shows that the board is not stuck, so the mark that
                // EndlessStuckCheck sets is taken back, in memory and in the save.
                store.nowOverUse = false;
                SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_nowOverUse, 0);
                Later(kSettleDelayMs, &BattleManager::EndlessSwipeDelay);
            }
            return;
        }
    }
    RaiseEndlessOver();
}

// isSwiping stays set through the delay. EndlessSwipeSettled clears it on each of its exits, so no
// second swipe starts before the first has settled.
void BattleManager::EndlessSwipeDelay() { NextFrame(&BattleManager::EndlessSwipeSettled); }

void BattleManager::EndlessSwipeSettled() {
    if (!endlessComponent || !combineManager) {
        isSwiping = false;
        return;
    }
    TowerEndlessData& store = TowerEndlessData::Instance();
    // Taken before the waiting action and the shots, since both can change the boss; an undo must
    // bring back the figures from before them.
    TakeBossSnapshot(*this, LevelEndlessData::Instance().level);
    // Moved out before the call, so the action can queue a new one through SetReadyCallback.
    // RunReadyCallback is not used here because it would raise the tower update at once, while
    // here that waits until the new Zorbit is on the board.
    if (auto action = std::exchange(readyCallback, nullptr)) action();
    // A copy: a shot may end the battle, and with it the towers still to shoot (their handles
    // turn null).
    for (const auto& handle : std::vector(towerList))
        if (auto* shooter = handle ? handle->GetActorComponent<ShootBulletComponent>() : nullptr) shooter->Shoot(false);
    // The swipe needed a Zorbit in stock, so one is there; an empty stock spawns nothing.
    const int level = store.TakeBaseTower();
    // The board is tested again because a shot may have ended the battle. Levels below 1 stand for
    // an empty stock.
    if (level >= 1 && combineManager) combineManager->SpawnRandom(level, false);
    EventManager& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_OnTechAffectTowerUpdate>();
    // Stored after the spawn, so the saved grid includes the new Zorbit.
    if (combineManager) store.SetBoard(combineManager->levelGrid);
    bus.Dispatch<EventType::UI_UpDataTouchCnt>(store.GetBaseTowersLeft());
    if (!store.HasBaseTowerLeft() || (combineManager && !combineManager->CanMove()))
        Later(kStuckCheckDelayMs, &BattleManager::EndlessStuckCheck);
    isSwiping = false;
    // Offered only now, when the snapshot is taken and the board is stored, so an undo finds both
    // ready.
    bus.Dispatch<EventType::UI_OnRegretBtnShow>(true);
}

void BattleManager::EndlessStuckCheck() {
    // Two seconds have passed since the check was planned: the run may have ended, or an undo or a
    // sort may have freed the board. So everything is tested afresh and nothing is carried over
    // from the settle.
    if (!endlessComponent || !combineManager) return;
    TowerEndlessData& store = TowerEndlessData::Instance();
    // An empty stock ends the run even if the board could still move, because EndlessSwipe needs a
    // Zorbit in stock for each swipe.
    if (!store.HasBaseTowerLeft()) {
        RaiseEndlessOver();
        return;
    }
    if (combineManager->CanMove()) return;
    // Reached only with stock left and no move: the undo event goes out here, not the over panel.
    EventManager::Instance().Dispatch<EventType::UI_OnRegret>(true);
    if (store.GetBaseTowersLeft() > 0) {
        // Kept in the save as well, so that the mark survives a restart; the next swipe that moves
        // the board resets it to 0.
        store.nowOverUse = true;
        SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_nowOverUse, 1);
    }
}

// ------------------------------------------------------------------ ranked endless

void BattleManager::RankEndlessSreenSwip(engine::KeyCode key) {
    // There is no stock to test in this mode: only a board without moves brings up the over panel.
    if (isSwiping || !combineManager) return;
    if (!combineManager->CanMove()) {
        RaiseRankEndlessOver();
        return;
    }
    const bool moved = MoveBoard(key);
    PlaySwipeSound();
    if (!moved) return;
    isSwiping = true;
    // Stores the moved board at once, before the new Zorbit exists. The settle stores it again
    // after the spawn.
    TowerRankEndlessData::Instance().SetBoard(combineManager->levelGrid);
    Later(kSettleDelayMs, &BattleManager::RankEndlessSwipeDelay);
}

void BattleManager::CancelRankStuckCheck() {
    // The manager is asked for only if it still exists, since this can also run while the managers
    // are being shut down.
    if (m_rankStuckTimer != 0 && TimerManager::HasInstance()) TimerManager::Instance().CancelDelayExec(m_rankStuckTimer);
    m_rankStuckTimer = 0;
    // Dropped together with the timer: a postponed end belongs to the same run and must not end
    // the next one.
    m_rankEndAfterChoice = false;
}

// The boss can fall during the stuck check and open the next level's skill choice: the over
// panel must not stand over it, so the run ends once the choice is made.
void BattleManager::EndRankRunWhenStuck() {
    // The run may be over before the timer fires or the choice is made; then there is nothing to
    // announce.
    if (!rankEndlessComponent) return;
    if (UIManager::Instance().GetOpenUI(BattleModes::kSkillSelectDialog)) {
        m_rankEndAfterChoice = true;
        return;
    }
    RaiseRankEndlessOver();
}

void BattleManager::OnRankSkillChoiceMade() {
    if (!m_rankEndAfterChoice) return;
    // Lowered before the call below, because EndRankRunWhenStuck may raise it again when a choice
    // dialog is still open.
    m_rankEndAfterChoice = false;
    // A picked skill may have freed the board; then the run goes on.
    if (combineManager && !combineManager->CanMove()) EndRankRunWhenStuck();
}

// Leaves isSwiping set, so swipes stay blocked until RankEndlessSwipeSettled clears it.
void BattleManager::RankEndlessSwipeDelay() { NextFrame(&BattleManager::RankEndlessSwipeSettled); }

void BattleManager::RankEndlessSwipeSettled() {
    if (!rankEndlessComponent || !combineManager) {
        isSwiping = false;
        return;
    }
    // Taken before the towers shoot, as in endless.
    TakeBossSnapshot(*this, LevelRankEndlessData::Instance().level);
    const int draw = engine::Random::Range(0, 100);
    // Draws from 0 to 20 give level 2, higher ones level 1. The skill adds one more: a draw of 13
    // gives 2, or 3 with the skill; a draw of 50 gives 1, or 2 with it.
    int level = draw <= 20 ? 2 : 1;
    if (skillManager && skillManager->UseSkill("进阶")) ++level;
    combineManager->SpawnRandom(level, false);
    // Runs after the spawn, so the action and the tower update it raises already see the new
    // Zorbit. The action may end the run, which is why the board is tested again right after.
    RunReadyCallback();
    if (!combineManager) {
        isSwiping = false;
        return;
    }
    TowerRankEndlessData& store = TowerRankEndlessData::Instance();
    // Saved after the action, so its changes are included, and before the shots. The ranked run
    // also keeps the DPS additions, converted by ToStored for the save.
    store.SaveArrays(combineManager->GetBuffArray(), combineManager->GetArtifactArray(), combineManager->GetAtkLevelArray(),
                     RankDpsAdds::ToStored(combineManager->GetDpsAddArray()));
    store.SetBoard(combineManager->levelGrid);
    for (const auto& handle : std::vector(towerList)) {
        TowerActor* tower = handle.Get();  // none once a shot has ended the run
        auto* shooter = tower ? tower->GetActorComponent<ShootBulletComponent>() : nullptr;
        if (!shooter) continue;
        shooter->Shoot(false);
        auto* buffs = tower->GetActorComponent<TowerBuffComponent>();
        // Each tower with the buff rolls for itself. The comparison is strict: with a chance of
        // 0.3, a roll of 0.25 gives a second shot and a roll of 0.3 does not.
        if (buffs && buffs->doubleShoot) {
            const float roll = engine::Random::Range(0.0f, 1.0f);
            if (roll < ShootBulletComponent::DoubleShotChance()) shooter->Shoot(false);
        }
    }
    if (!combineManager->CanMove()) {
        // Drops a check that is still waiting, so at most one is pending and m_rankStuckTimer
        // names it.
        CancelRankStuckCheck();
        m_rankStuckTimer = TimerManager::Instance().DelayExecByMs(kStuckCheckDelayMs, [] {
            BattleManager& battle = BattleManager::Instance();
            // The timer has fired, so its number is forgotten first; a later cancel must not use
            // it.
            battle.m_rankStuckTimer = 0;
            battle.EndRankRunWhenStuck();
        });
    }
    EventManager::Instance().Dispatch<EventType::UI_RankEndlessUpFen>(RankScore());
    isSwiping = false;
}

// ------------------------------------------------------------------ undo, sort, save

void BattleManager::OnRegret() {
    if (!endlessComponent) return;
    TowerEndlessData& store = TowerEndlessData::Instance();
    // Without a stored step to go back to, nothing is touched: board, boss and level stay as they
    // are.
    if (!store.Undo()) return;
    // The actors on the field belong to the state being undone. They go before the board is
    // rebuilt from the restored grid, so that old and new ones do not mix.
    ClearMonsters();
    ClearTowers();
    combineManager = CombineManager::Create(store.GetBoard(), false);
    EventManager::Instance().Dispatch<EventType::UI_UpDataTouchCnt>(store.GetBaseTowersLeft());
    LevelEndlessData& progress = LevelEndlessData::Instance();
    // Goes back to the level of the snapshot, as the boss may have fallen since. The background
    // and the boss below are chosen from the restored level, so this must come first.
    progress.RestoreLevel(snapshotLevel);
    BattleModes::SetEndlessBackground(progress.level);
    // With no swipe settled yet there is no snapshot; a new one supplies the attrParam read on the
    // next line, with its default figures.
    if (!bossSnapshot) bossSnapshot = std::make_shared<MonsterParam>();
    // If the boss had 800 of 1000 hit points before the swipe and 500 after it, the undo brings it
    // back with 800 of 1000.
    SpawnMonster(BattleModes::EndlessBoss(progress.level, bossSnapshot->attrParam->hp, bossSnapshot->attrParam->maxHp));
}

void BattleManager::OnReorder() {
    // Each branch clears the towers, lets the store rearrange its grid and builds a new board from
    // it, in that order. Monsters are left alone, so the boss keeps its hit points. Ranked endless
    // has no branch, so the event changes nothing there.
    if (endlessComponent) {
        ClearTowers();
        TowerEndlessData::Instance().Reorder();
        combineManager = CombineManager::Create(TowerEndlessData::Instance().GetBoard(), false);
    } else if (chapterComponent) {
        ClearTowers();
        TowerData::Instance().Reorder();
        combineManager = CombineManager::Create(TowerData::Instance().GetBoard(), true);
    } else if (miningComponent) {
        ClearTowers();
        TowerMiningData::Instance().Reorder();
        combineManager = CombineManager::Create(TowerMiningData::Instance().GetBoard(), true);
    }
}

void BattleManager::OnSaveTowerData() {
    // Stores the formation and the best level together, so that both describe the same run.
    TowerEndlessData::Instance().SaveFormation();
    LevelEndlessData::Instance().SaveBest();
}

// ------------------------------------------------------------------ skills, pause, merges

void BattleManager::OnSkillAcquired(std::vector<int> skillIds, bool extend) {
    for (int id : skillIds) {
        // The try block is inside the loop, so an unknown id skips only itself and the remaining
        // skills are still activated.
        try {
            std::string name;
            if (rankEndlessComponent) {
                // An id means something only in the table of the running mode, so the mode is
                // settled before the lookup.
                name = Table_endless_skill::Rows().At(id).name;
            } else if (miningComponent) {
                const MiningCell cell = MiningComponent::LoadBossPos();
                // Cleared before the lookup, which may throw: the pending choice of this boss cell
                // is then gone even if the skill no longer exists.
                MiningBossDataCom::Instance().ClearSkillChoice(cell.x, cell.y);
                name = Table_mining_skill::Rows().At(id).name;
            } else {
                name = Table_skill::Rows().At(id).name;
            }
            AnalyticsUtil::Track(EventKey::skillChoose, nlohmann::json{{"#obj_name", name}});
            if (skillManager) skillManager->ActivateSkill(name, extend);
        } catch (const TableKeyNotFound& e) {
            // An offer kept from an older table can name a skill that no longer exists.
            engine::Log::Error(std::string("BattleManager: a chosen skill is skipped: ") + e.what());
        }
    }
    // Saved once after the loop, because each activated skill may change the arrays.
    if (combineManager) {
        if (rankEndlessComponent)
            TowerRankEndlessData::Instance().SaveArrays(combineManager->GetBuffArray(), combineManager->GetArtifactArray(),
                                                        combineManager->GetAtkLevelArray(),
                                                        RankDpsAdds::ToStored(combineManager->GetDpsAddArray()));
        else if (miningComponent)
            kMiningStore.saveArrays(*combineManager);
        else
            kChapterStore.saveArrays(*combineManager);
    }
    // Runs even if every id was skipped, so an outdated offer does not remain stored.
    BattleFormular::SetSkillSelectable(0);
    BattleFormular::SaveCards(std::nullopt);
}

void BattleManager::OnGameLoopStop(bool stop) {
    // During the halt before the next level, requests to stop and to resume are both ignored;
    // otherwise closing some panel could set the battle going again.
    if (nextGameStop) return;
    // Three things have to agree: the actors' pause, the mode's own pause and isRunning, which
    // gates the battle loop in Update. The two endless modes have no pause of their own to set
    // here.
    ActorManager::Instance().paused = stop;
    if (chapterComponent) chapterComponent->SetPaused(stop);
    else if (miningComponent) miningComponent->SetPaused(stop);
    isRunning = !stop;
}

void BattleManager::OnTowerCombined(TowerActor& tower) {
    if (!combineManager) return;
    // The grid must take over the tower's new level first, because the lines below store that
    // grid.
    combineManager->SyncTowerLevel(tower);
    if (chapterComponent) TowerData::Instance().SetBoard(combineManager->levelGrid);
    else if (rankEndlessComponent) TowerRankEndlessData::Instance().SetBoard(combineManager->levelGrid);
    else if (miningComponent) TowerMiningData::Instance().SetBoard(combineManager->levelGrid);
}

void BattleManager::SetReadyCallback(std::function<void()> action) {
    if (!readyCallback) readyCallback = std::move(action);
}

void BattleManager::RunReadyCallback() {
    // The action is taken out before it runs, so it can queue another one, which then waits for
    // the next settle. The event below is raised even when nothing was waiting.
    if (auto action = std::exchange(readyCallback, nullptr)) action();
    EventManager::Instance().Dispatch<EventType::Battle_OnTechAffectTowerUpdate>();
}
