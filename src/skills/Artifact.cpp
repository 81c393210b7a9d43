#include "skills/Artifact.h"

#include "battle/BattleManager.h"
#include "battle/TowerBuffComponent.h"
#include "engine/runtime/Log.h"
#include "skills/BuffManager.h"
#include "skills/SkillBattle.h"
#include "tables/Table_RankEndlessArtifact.h"
#include "tables/Table_artifact.h"

namespace {

void AddStackBuffs(BuffSkill& skill, TowerBuffComponent& tower, const Table_artifact::Data& row) {
    BuffManager::AddBuff(tower, skill.data.buffTypes.at(0), row.atk);
    BuffManager::AddBuff(tower, skill.data.buffTypes.at(1), row.critDamage);
}

}  // namespace

void Artifact::ApplyToTower(TowerBuffComponent& tower) {
    tower.artifactStacks += 1;
    if (SkillBattle::InChapter(BattleManager::Instance())) {
        const auto& levels = Table_artifact::Rows();
        const int key = tower.artifactStacks - 1;
        // A chapter tower already at the top level (every tower carries an artifact, so the
        // target rule fell back to one at 10) keeps the top level and gets its buffs once
        // more, as ranked towers do at 30.
        if (key >= static_cast<int>(levels.Count())) {
            tower.artifactStacks = static_cast<int>(levels.Count());
            AddStackBuffs(*this, tower, levels.At(tower.artifactStacks - 1));
            return;
        }
        AddStackBuffs(*this, tower, levels.At(key));
        return;
    }
    int key = tower.artifactStacks - 1;
    if (key >= kRankedMaxStacks) {
        tower.artifactStacks = kRankedMaxStacks;
        key = kRankedMaxStacks - 1;
    }
    AddStackBuffs(*this, tower, Table_RankEndlessArtifact::Rows().At(key));
}

void rankArtifact::ApplyToTower(TowerBuffComponent& tower) {
    const auto& levels = Table_RankEndlessArtifact::Rows();
    int key = tower.artifactStacks;
    tower.artifactStacks += 1;
    // The ranked table ends at 30 stacks: beyond, the count and the level stay at the top.
    if (key >= static_cast<int>(levels.Count())) {
        key = static_cast<int>(levels.Count()) - 1;
        tower.artifactStacks = key + 1;
    }
    AddStackBuffs(*this, tower, levels.At(key));
}
