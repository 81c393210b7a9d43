/*
 * Chooses the skill table once, by the battle mode at construction.
 */
#include "skills/BaseSkill.h"

#include "battle/BattleManager.h"
#include "skills/SkillBattle.h"

BaseSkill::BaseSkill(int skillId)
    : id(skillId), data(SkillBattle::BattleSkillTable(BattleManager::Instance()).Get(skillId)) {}
