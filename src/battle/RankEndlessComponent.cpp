// RankEndlessComponent: the ranked endless levels.
#include "battle/RankEndlessComponent.h"

#include "battle/BattleManager.h"
#include "battle/BattleModes.h"
#include "battle/MonsterAttrComponent.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/LevelRankEndlessData.h"
#include "data/SaveDataManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Runs the ranked endless fights as a loop driven by Battle_OnMonsterBeKilled. Init starts a given
// level at full hit points, while Continue resumes the level held by LevelRankEndlessData; both
// spawn the boss through SpawnBoss. Its death leads through OnMonsterKilled to BattleEnd, which
// saves the progress and starts the next fight. The subscription made here lasts until Destroy,
// which also drops the stored hit points.
RankEndlessComponent::RankEndlessComponent() {
    m_onMonsterKilled =
        EventManager::Instance().Subscribe<EventType::Battle_OnMonsterBeKilled>(this, &RankEndlessComponent::OnMonsterKilled);
}

void RankEndlessComponent::Destroy() {
    // A value left behind would be taken by a later Continue as the boss's remaining hit points.
    SaveDataManager::DeleteKey(SaveKeys::RankEndlesssBossNowHp);
    m_onMonsterKilled.Disconnect();
}


void RankEndlessComponent::Init(int level) {
    LevelRankEndlessData::Instance().Init(level);
    // Set before StartBattle, which opens the skill offer only when this is not 0.
    BattleFormular::SetSkillSelectable(1);
    StartBattle(level);
}

void RankEndlessComponent::SpawnBoss(int level, const BigInteger& hp, const BigInteger& maxHp) {
    BattleManager& battle = BattleManager::Instance();
    battle.ClearMonsters();
    BattleModes::SetEndlessBackground(level);
    battle.SpawnMonster(BattleModes::EndlessBoss(level, hp, maxHp));
}

void RankEndlessComponent::StartBattle(int level) {
    const BigInteger maxHp = BattleFormular::GetRankEndlessValue(level);
    SpawnBoss(level, maxHp, maxHp);
    // A skill dialog that is already open is left alone, so offers do not stack.
    if (!UIManager::Instance().GetOpenUI(BattleModes::kSkillSelectDialog) && BattleFormular::GetSkillSelectable() != 0)
        BattleModes::OpenSkillOffer(SelectLevelOf(level), true, &OnSkillDialogClosed);
}

void RankEndlessComponent::Continue() {
    const int level = LevelRankEndlessData::Instance().level;
    const BigInteger maxHp = BattleFormular::GetRankEndlessValue(level);
    BigInteger hp = maxHp;
    // The killing hit stores 0, which also counts as none, so a restart right after a kill brings
    // a boss at full health.
    if (SaveDataManager::HasKey(SaveKeys::RankEndlesssBossNowHp)) {
        BigInteger stored;
        // Unreadable stored hit points count as none: the boss comes back at full health.
        if (BigInteger::TryParse(SaveDataManager::LoadString(SaveKeys::RankEndlesssBossNowHp, ""), stored) &&
            stored.Sign() > 0)
            hp = stored;
    }
    SpawnBoss(level, hp, maxHp);
    if (BattleFormular::GetSkillSelectable() != 0) BattleModes::OpenSkillOffer(1, true, &OnSkillDialogClosed);
}

void RankEndlessComponent::OnMonsterKilled(BigInteger, BigInteger, BigInteger) {
    BattleManager& battle = BattleManager::Instance();
    // The killed monster has already left the list when this event is raised, so an empty list
    // means the fight is over. The next boss is then spawned before the score is sent.
    if (!battle.HasMonsters()) BattleEnd();
    EventManager::Instance().Dispatch<EventType::UI_RankEndlessUpFen>(battle.RankScore());
}

void RankEndlessComponent::BattleEnd() {
    BattleManager& battle = BattleManager::Instance();
    // Bullets still in flight would otherwise be able to hit the next boss.
    battle.ClearBullets();
    battle.ClearMonsters();
    LevelRankEndlessData& progress = LevelRankEndlessData::Instance();
    progress.Save();
    SaveDataManager::Checkpoint();
    BattleFormular::SetSkillSelectable(1);
    StartBattle(progress.level);
}

void RankEndlessComponent::OnSkillDialogClosed() {
    BattleModes::OnSkillDialogClosed();
    BattleManager::Instance().OnRankSkillChoiceMade();
}
