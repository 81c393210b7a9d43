// EndlessComponent: the endless levels.
#include "battle/EndlessComponent.h"

#include "battle/BattleManager.h"
#include "battle/BattleModes.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/LevelEndlessData.h"
#include "data/SaveDataManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Runs the endless levels as a loop. StartBattle clears the field and spawns one boss with full
// hit points for the level; when a kill leaves no monsters, BattleEnd advances the stored level,
// saves and calls StartBattle again. The kill handler is connected on construction and stays so
// until Destroy.
EndlessComponent::EndlessComponent() {
    m_onMonsterKilled =
        EventManager::Instance().Subscribe<EventType::Battle_OnMonsterBeKilled>(this, &EndlessComponent::OnMonsterKilled);
}

void EndlessComponent::Destroy() { m_onMonsterKilled.Disconnect(); }


void EndlessComponent::Init(int level) {
    LevelEndlessData::Instance().SetLevel(level);
    StartBattle(level);
}

void EndlessComponent::Continue() { StartBattle(LevelEndlessData::Instance().level); }

void EndlessComponent::StartBattle(int level) {
    BattleManager& battle = BattleManager::Instance();
    battle.ClearMonsters();
    BattleModes::SetEndlessBackground(level);
    const BigInteger hp = BattleFormular::GetEndlessValue(level);
    battle.SpawnMonster(BattleModes::EndlessBoss(level, hp, hp));
}

void EndlessComponent::OnMonsterKilled(BigInteger, BigInteger, BigInteger) {
    if (!BattleManager::Instance().HasMonsters()) BattleEnd();
}

void EndlessComponent::BattleEnd() {
    BattleManager::Instance().ClearMonsters();
    LevelEndlessData& progress = LevelEndlessData::Instance();
    // Advancing before the checkpoint means the save already names the next level, so a later
    // Continue does not repeat the beaten boss.
    progress.NextLevel();
    SaveDataManager::Checkpoint();
    StartBattle(progress.level);
}
