// MiningComponent: a fight against a mine boss.
#include "battle/MiningComponent.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "battle/BattleManager.h"
#include "battle/BattleModes.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/MiningBossDataCom.h"
#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "tables/Table_MiningFighting_bossData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Runs a timed fight against the mine boss at a stored cell. Init and Continue both lead to
// StartBattle, which finds the boss and its design row, spawns the monster and starts the
// countdown. Update runs the countdown, and BattleEnd closes the fight, as won from the kill event
// or as lost when time runs out. The cell, the over flag and the skill level live in the save
// data, not in the component. Time limits come as table text and count only when the whole text is
// a number.
bool ReadSeconds(const std::string& text, float& seconds) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Only the table's first boss row carries a time limit; the other kinds fight under it.
float FightSeconds(const Table_MiningFighting_bossData::Data& row) {
    float seconds = 0.0f;
    if (ReadSeconds(row.fightTime, seconds)) return seconds;
    // Reached when the boss's own row has an empty or partly numeric text, such as "60s"; the
    // first readable limit in the table's order is taken.
    for (const auto& [key, data] : Table_MiningFighting_bossData::Rows())
        if (ReadSeconds(data.fightTime, seconds)) return seconds;
    engine::Log::Error("MiningComponent: no mine boss row has a time limit; the fight has none");
    return 0.0f;
}

}  // namespace

MiningComponent::MiningComponent(BattleManager* owner) : battleManager(owner) {
    EventManager& bus = EventManager::Instance();
    // Both connections are kept together so that Destroy can end them in one step.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::Battle_OnMonsterBeKilled>(this, &MiningComponent::OnMonsterKilled),
        bus.Subscribe<EventType::Battle_CountDownStop>(this, &MiningComponent::SetPaused)};
}

void MiningComponent::Destroy() { m_subscriptions.Clear(); }


// ------------------------------------------------------------------ stored state

MiningCell MiningComponent::LoadBossPos() {
    if (!SaveDataManager::HasKey(SaveKeys::MiningBoss_isNowPot)) return {};
    // Parsing with exceptions turned off gives a discarded value for unreadable text. The failure
    // then shows in the conversion below, so broken text and JSON of the wrong shape both end in
    // the default cell.
    const nlohmann::json stored = nlohmann::json::parse(SaveDataManager::LoadString(SaveKeys::MiningBoss_isNowPot, ""), nullptr, false);
    try {
        return stored.get<MiningCell>();
    } catch (const std::exception&) {
        engine::Log::Error("stored \"MiningBoss_isNowPot\" is not a cell; the fight's boss is looked up at (0, 0)");
        return {};
    }
}

// Storing a cell also sets the over flag, so IsOver is true from here until ClearOver.
void MiningComponent::SaveBossPos(int x, int y) {
    SaveDataManager::SaveString(SaveKeys::MiningBoss_isNowPot, nlohmann::json(MiningCell{x, y}).dump());
    SaveDataManager::SaveInt(SaveKeys::MiningComponent_isOver, 1);
}

bool MiningComponent::IsOver() { return SaveDataManager::HasKey(SaveKeys::MiningComponent_isOver) && SaveDataManager::LoadInt(SaveKeys::MiningComponent_isOver, 0) > 0; }

void MiningComponent::ClearOver() { SaveDataManager::SaveInt(SaveKeys::MiningComponent_isOver, 0); }

int MiningComponent::GetSkillLevel() { return SaveDataManager::LoadInt(SaveKeys::MiningComponent_SkillLevel, 0); }

void MiningComponent::SetSkillLevel(int level) { SaveDataManager::SaveInt(SaveKeys::MiningComponent_SkillLevel, level); }

// ------------------------------------------------------------------ the fight

void MiningComponent::Init() {
    paused = false;
    StartBattle();
}

void MiningComponent::Continue() {
    paused = false;
    StartBattle();
}

void MiningComponent::StartBattle() {
    // Done before the lookups, so a fight that cannot start leaves an empty field, not the
    // monsters of the last one.
    battleManager->ClearMonsters();
    const MiningCell cell = LoadBossPos();
    MiningBossData* boss = MiningBossDataCom::Instance().FindBossAt(cell.x, cell.y);
    if (!boss) {
        engine::Log::Error("MiningComponent: no mine boss at the stored cell; the fight does not start");
        return;
    }
    const Table_MiningFighting_bossData::Data* row = nullptr;
    // Rows are matched by boss type and the first match wins; later rows of the same type are not
    // looked at.
    for (const auto& [key, data] : Table_MiningFighting_bossData::Rows()) {
        if (data.bossType == boss->bossType) {
            row = &data;
            break;
        }
    }
    if (!row) {
        engine::Log::Error("MiningComponent: no design row for the mine boss type \"" + boss->bossType +
                           "\"; the fight does not start");
        return;
    }
    BattleModes::SetChapterBackground(boss->bgId);

    MonsterParam monster;
    monster.moveParam->position = BattleModes::BossNodePosition();
    monster.attrParam->infinite = false;
    // Current and maximum hit points both come from MaxHp, so Continue also begins with a full
    // boss.
    monster.attrParam->hp = boss->hpAndisSelectedSkillData.MaxHp;
    monster.attrParam->maxHp = boss->hpAndisSelectedSkillData.MaxHp;
    monster.coin = 0;
    monster.kjCoin = 0;
    monster.imagePath = "image/monster/" + boss->monsterId;
    monster.bossName = boss->monsterId;
    monster.sizeGrade = row->grade;
    // What is still needed from the boss and its row is copied before the spawn, and nothing after
    // the spawn reads through either pointer.
    const bool offerSkills = boss->hpAndisSelectedSkillData.isSelectedSkill;
    const int selectLevel = row->skillLevel;
    const float seconds = FightSeconds(*row);
    battleManager->SpawnMonster(monster);

    // Set before the event, which carries the countdown as its argument.
    countdown = seconds;
    EventManager::Instance().Dispatch<EventType::Battle_OnEnterBossLevel>(countdown);
    timerRunning = true;
    SetSkillLevel(selectLevel);
    BattleFormular::SetSkillSelectable(offerSkills ? 1 : 0);
    BattleModes::OfferSkillsIfPending(selectLevel, false);
    EventManager::Instance().Dispatch<EventType::UI_MiningFightingRewardShow>();
}

void MiningComponent::Update() {
    // A pause leaves the countdown where it is. BattleEnd clears timerRunning, so a finished fight
    // does not time out again.
    if (paused || !timerRunning) return;
    countdown -= engine::Time::deltaTime();
    // With 0.010 s left, a frame of 0.016 s gives -0.006, which is set to 0 and ends the fight as
    // lost. Exactly 0 does not end it yet.
    if (countdown < 0.0f) {
        countdown = 0.0f;
        BattleEnd(false);
    }
}

// Called through Battle_CountDownStop as well; besides stopping the countdown it passes the state
// on to the interface.
void MiningComponent::SetPaused(bool pause) {
    paused = pause;
    EventManager::Instance().Dispatch<EventType::UI_OnChaoterTimeStop>(pause);
}

void MiningComponent::OnMonsterKilled(BigInteger, BigInteger, BigInteger) {
    // While other monsters remain, a kill does not end the fight.
    if (!battleManager->HasMonsters()) BattleEnd(true);
}

void MiningComponent::BattleEnd(bool won) {
    // The clock stops before any event goes out, so a later Update cannot turn a won fight into a
    // lost one.
    timerRunning = false;
    EventManager& bus = EventManager::Instance();
    if (won) {
        // Only a win clears the field here; after a loss the boss stays where it is.
        battleManager->ClearMonsters();
        bus.Dispatch<EventType::UI_MiningFightingGameOver>(true);
        bus.Dispatch<EventType::Battle_GameLoopStop>(true);
        bus.Dispatch<EventType::UI_HideTimeTextAndTimeStrip>();
        return;
    }
    bus.Dispatch<EventType::UI_MiningFightingGameOver>(false);
    bus.Dispatch<EventType::Battle_GameLoopStop>(true);
}

void MiningComponent::OnSkillDialogClosed() { BattleModes::OnSkillDialogClosed(); }
