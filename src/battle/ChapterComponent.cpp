// ChapterComponent: the levels of a chapter.
#include "battle/ChapterComponent.h"

#include "battle/BattleManager.h"
#include "battle/BattleModes.h"
#include "core/EventManager.h"
#include "data/LevelData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/runtime/Time.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// The handlers are bound to this object's address, so it must stay in place while they are
// subscribed.
ChapterComponent::ChapterComponent(BattleManager* owner) : battleManager(owner) {
    EventManager& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::Battle_OnMonsterBeKilled>(this, &ChapterComponent::OnMonsterKilled),
        bus.Subscribe<EventType::Battle_CountDownStop>(this, &ChapterComponent::SetPaused)};
}

void ChapterComponent::Destroy() { m_subscriptions.Clear(); }


void ChapterComponent::Init(int chapter) {
    paused = false;
    // LevelData has to be on the new chapter first, because StartBattle reads the level record
    // from there and ignores its own chapter argument.
    LevelData::Instance().StartChapter(chapter);
    StartBattle(chapter, 1);
}

void ChapterComponent::Continue() {
    paused = false;
    LevelData& progress = LevelData::Instance();
    if (progress.chapterOver) {
        // The game ended on the won chapter's result screen: the chapter stays won, its
        // result waits to be collected, and no boss is fought again.
        BattleModes::SetChapterBackground(progress.GetCurrentLevelRecord().bg);
        battleManager->ClearBullets();
        progress.ShowFinishedChapter();
        return;
    }
    // A nonzero flag means the run was halted between two levels. The same two events that
    // BattleEnd sends after a win bring that halt back, and no monster is spawned until
    // StartNextLevel.
    if (SaveDataManager::LoadInt(SaveKeys::nextGameStop, 0) != 0) {
        BattleModes::SetChapterBackground(progress.GetCurrentLevelRecord().bg);
        battleManager->ClearBullets();
        EventManager::Instance().Dispatch<EventType::UI_GameNextLevelStop>();
        EventManager::Instance().Dispatch<EventType::UI_ShowJiNengBtn>();
        return;
    }
    StartBattle(progress.chapter, progress.level);
}

// The level argument only decides whether skills are offered; everything else comes from
// LevelData's current record.
void ChapterComponent::StartBattle(int, int level) {
    // A monster left over from before would keep HasMonsters true, and killing the new one would
    // not end the level.
    battleManager->ClearMonsters();
    const auto record = LevelData::Instance().GetCurrentLevelRecord();
    BattleModes::SetChapterBackground(record.bg);

    MonsterParam monster;
    monster.moveParam->position = BattleModes::BossNodePosition();
    monster.attrParam->infinite = false;
    // The record's hp is a rate per second of the countdown: hp 200 with bossTime 30 gives 6000
    // hit points, so the player needs 200 damage a second to win in time.
    const BigInteger hp = BigInteger::Parse(record.hp) * static_cast<std::int32_t>(BigInteger::Parse(record.bossTime).ToInt64());
    monster.attrParam->hp = hp;
    monster.attrParam->maxHp = hp;
    monster.coin = BigInteger::Parse(record.coin);
    monster.kjCoin = BigInteger::Parse(record.kjCoin);
    monster.imagePath = "image/monster/" + record.monster;
    monster.bossName = record.monster;
    monster.sizeGrade = record.monsterType;
    battleManager->SpawnMonster(monster);

    countdown = static_cast<float>(BigInteger::Parse(record.bossTime).ToInt64());
    EventManager::Instance().Dispatch<EventType::Battle_OnEnterBossLevel>(countdown);
    timerRunning = true;

    // A skillLevel of 0 means the record has no offer. The offer comes last, when the monster and
    // the countdown are already set up behind the dialog.
    if (level == 1 && record.skillLevel != 0) BattleModes::OfferSkillsIfPending(record.skillLevel, false);
}

// This does not advance the level itself; LevelData must already stand on the level to be played.
void ChapterComponent::StartNextLevel() {
    LevelData& progress = LevelData::Instance();
    StartBattle(progress.chapter, progress.level);
    EventManager::Instance().Dispatch<EventType::UI_OnLevelUpdate>(progress.level, false);
    EventManager::Instance().Dispatch<EventType::Battle_SaveTempBuff>();
}

void ChapterComponent::Revive() {
    countdown = static_cast<float>(BigInteger::Parse(LevelData::Instance().GetCurrentLevelRecord().bossTime).ToInt64());
    EventManager::Instance().Dispatch<EventType::Battle_OnEnterBossLevel>(countdown);
    TowerData::Instance().AddBaseTowerCount(BattleManager::kReviveSwipes);
    // BattleEnd switched the timer off when the time ran out, so it has to be switched on again
    // here.
    timerRunning = true;
}

void ChapterComponent::Update() {
    if (paused || !timerRunning) return;
    countdown -= engine::Time::deltaTime();
    // With 0.01 seconds left, a frame of 0.016 takes the countdown below zero; it is set back to 0
    // and the level is lost. BattleEnd clears timerRunning, so the loss is reported once and not
    // on every later frame.
    if (countdown < 0.0f) {
        countdown = 0.0f;
        BattleEnd(false);
    }
}

void ChapterComponent::SetPaused(bool pause) {
    // Kept apart from timerRunning, so ending a pause does not restart the timer of a level that
    // is already over.
    paused = pause;
    EventManager::Instance().Dispatch<EventType::UI_OnChaoterTimeStop>(pause);
}

void ChapterComponent::OnMonsterKilled(BigInteger, BigInteger coin, BigInteger kjCoin) {
    if (battleManager->HasMonsters()) return;
    // This has to run before chapterOver is read, since completing the level is what can end the
    // chapter; paying the coins earlier would pay the last level twice.
    BattleEnd(true);
    LevelData& progress = LevelData::Instance();
    // The chapter's last level pays its rewards from the level record when it ends the chapter.
    if (!progress.chapterOver) {
        progress.AddChapterCoin(coin);
        progress.AddChapterTechCoin(kjCoin);
    }
    // A won level is kept whatever happens next.
    SaveDataManager::Checkpoint();
}

void ChapterComponent::BattleEnd(bool won) {
    timerRunning = false;
    EventManager& bus = EventManager::Instance();
    LevelData& progress = LevelData::Instance();
    if (won) {
        battleManager->ClearMonsters();
        // False means there is no next level to halt for, so the halt events are left out.
        if (!progress.CompleteLevel()) return;
        battleManager->ClearBullets();
        bus.Dispatch<EventType::UI_GameNextLevelStop>();
        bus.Dispatch<EventType::UI_ShowJiNengBtn>();
        return;
    }
    // The first expiry offers a revive and marks it used; the next one ends the game with the
    // levels and coins gathered so far.
    if (reviveUsed) {
        bus.Dispatch<EventType::UI_ShowGameOverPanel>(false, progress.passedLevels, BigInteger(progress.chapterCoin),
                     BigInteger(progress.chapterTechCoin));
        return;
    }
    reviveUsed = true;
    bus.Dispatch<EventType::Battle_GameLoopStop>(true);
    // During a swipe the revive offer waits for the manager's ready callback. The lambda captures
    // nothing, so it does not depend on this component still existing.
    if (battleManager->isSwiping)
        battleManager->SetReadyCallback([] { EventManager::Instance().Dispatch<EventType::UI_Revive>(); });
    else
        bus.Dispatch<EventType::UI_Revive>();
}

void ChapterComponent::OnSkillDialogClosed() { BattleModes::OnSkillDialogClosed(); }
