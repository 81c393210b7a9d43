// How the skills see the running battle: which mode it is, which skill table serves it, and
// the damage figure that damage-dependent skills scale with.
#pragma once

#include <optional>

#include "core/BigInteger.h"
#include "data/TechniqueType.h"
#include "tables/SkillTableData.h"
#include "tables/TableRows.h"

class BattleManager;

namespace SkillBattle {

using SkillTable = TableRows<int, SkillTableData>;

// The battle manager's mode fields (none outside a battle of that mode).
bool InChapter(BattleManager& battle);
bool InRankEndless(BattleManager& battle);
bool InMining(BattleManager& battle);

// The table of the running battle, ranked endless tested first: the one skill objects,
// cards and tower popups read their rows from.
const SkillTable& BattleSkillTable(BattleManager& battle);
// The same choice with the mining fight tested first: the one the skill pool finds names in.
// The two differ only while both mode fields are set.
const SkillTable& PoolSkillTable(BattleManager& battle);

// D of the damage-dependent skills: the battle's total damage per second in a ranked endless
// run, otherwise the damage per second of the player's best stored board.
BigInteger DamageReference(BattleManager& battle);
// values[0] + values[1] × d / 100 in big integers (the division truncates toward zero).
BigInteger DamageDependentValue(int base, int percent, const BigInteger& d);
// True for a row whose second buff type is DPSdep.
bool IsDamageDependent(const SkillTableData& row);

// The stored skill level of the mining fight (0 when none is stored).
int MiningSkillLevel();

// The ranked endless skills that raise a technique (Table_endless_skill ids 7 to 14): the
// technique and the levels one taking adds; none for every other id.
struct TechniqueStep {
    RankEndlessTechniqueType type;
    int step;
};
std::optional<TechniqueStep> TechniqueStepOf(int endlessSkillId);

}  // namespace SkillBattle
