#include "skills/Aura.h"

#include <memory>

#include "battle/BattleManager.h"
#include "data/LevelData.h"

bool GoldAura::Activate(BattleManager& battle, bool) {
    battle.dmgAccumulator = BattleManager::DmgAccumulator{};
    return false;
}

void GoldAura::Expire(BattleManager& battle) {
    if (!battle.dmgAccumulator) return;
    BigInteger coins = battle.dmgAccumulator->total;
    coins /= BigInteger(kDamagePerCoin);
    // Idle before paying: a handler of the coin update must not find the tally still set.
    battle.dmgAccumulator.reset();
    LevelData::Instance().AddChapterCoin(coins);
}
