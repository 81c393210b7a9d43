#include "skills/rankDpsAdd.h"

#include <cstdint>
#include <limits>

#include "battle/BattleManager.h"
#include "battle/TowerBuffComponent.h"
#include "skills/SkillBattle.h"
#include "tables/Table_endless_skill.h"

bool rankDpsAdd::Activate(BattleManager& battle, bool showPopup) { return ApplyToTargets(battle, showPopup); }

void rankDpsAdd::ApplyToTower(TowerBuffComponent& tower) {
    const SkillTableData& row = Table_endless_skill::Rows().At(id);
    const BigInteger bonus = SkillBattle::DamageDependentValue(row.buffValues.at(0), row.buffValues.at(1),
                                                               BattleManager::Instance().GetTotalDps());
    std::int64_t value = 0;
    // A bonus beyond the stored 64 bits counts as the largest one, as the tower's attack
    // counts a sum beyond that range.
    if (!bonus.TryToInt64(value)) value = bonus.IsNegative() ? 0 : std::numeric_limits<std::int64_t>::max();
    tower.dpsAdds.push_back(RankDpsAddData{value, id});
}
