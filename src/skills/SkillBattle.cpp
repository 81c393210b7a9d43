/*
 * Answers what the skills ask about the running battle: its mode, its skill table, its damage
 * figure and the technique a skill raises. A mode is recognised by the component pointer the
 * battle manager has set, and the chapter table serves whenever neither the ranked endless nor the
 * mining one is set. Nothing is cached here, so each answer reflects the moment of the call.
 */
#include "skills/SkillBattle.h"

#include "battle/BattleManager.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_skill.h"

namespace SkillBattle {

bool InChapter(BattleManager& battle) { return battle.chapterComponent != nullptr; }
bool InRankEndless(BattleManager& battle) { return battle.rankEndlessComponent != nullptr; }
bool InMining(BattleManager& battle) { return battle.miningComponent != nullptr; }

const SkillTable& BattleSkillTable(BattleManager& battle) {
    if (InRankEndless(battle)) return Table_endless_skill::Rows();
    if (InMining(battle)) return Table_mining_skill::Rows();
    return Table_skill::Rows();
}

const SkillTable& PoolSkillTable(BattleManager& battle) {
    if (InMining(battle)) return Table_mining_skill::Rows();
    if (InRankEndless(battle)) return Table_endless_skill::Rows();
    return Table_skill::Rows();
}

BigInteger DamageReference(BattleManager& battle) {
    if (InRankEndless(battle)) return battle.GetTotalDps();
    return TowerEndlessData::Instance().bestSaveDps;
}

BigInteger DamageDependentValue(int base, int percent, const BigInteger& d) {
    // Multiplies before dividing, so less is lost to truncation: base 10, percent 25 and d 250
    // give 6250 / 100 = 62 and a result of 72, while dividing first would give 2 × 25 = 50 and a
    // result of 60.
    BigInteger product = BigInteger(percent) * d;
    product /= BigInteger(100);
    return BigInteger(base) + product;
}

// The size test guards the index. Only the types are looked at, while callers go on to read two
// buffValues, so a matching row needs both.
bool IsDamageDependent(const SkillTableData& row) { return row.buffTypes.size() >= 2 && row.buffTypes[1] == 8; }

int MiningSkillLevel() { return SaveDataManager::LoadInt(SaveKeys::MiningComponent_SkillLevel, 0); }

// Each technique has a pair of ids, the odd one adding one level and the even one two: 9 adds one
// Crit level, 10 adds two. The card's technique line and the offer's level limit both rest on this
// mapping, so a technique skill without a case here gets neither.
std::optional<TechniqueStep> TechniqueStepOf(int endlessSkillId) {
    switch (endlessSkillId) {
        case 7: return TechniqueStep{RankEndlessTechniqueType::Atk, 1};
        case 8: return TechniqueStep{RankEndlessTechniqueType::Atk, 2};
        case 9: return TechniqueStep{RankEndlessTechniqueType::Crit, 1};
        case 10: return TechniqueStep{RankEndlessTechniqueType::Crit, 2};
        case 11: return TechniqueStep{RankEndlessTechniqueType::kj_hc, 1};
        case 12: return TechniqueStep{RankEndlessTechniqueType::kj_hc, 2};
        case 13: return TechniqueStep{RankEndlessTechniqueType::doubleShoot, 1};
        case 14: return TechniqueStep{RankEndlessTechniqueType::doubleShoot, 2};
        default: return std::nullopt;
    }
}

}  // namespace SkillBattle
