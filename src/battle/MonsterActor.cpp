// MonsterActor: its destruction and its kill.
#include "battle/MonsterActor.h"

#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/Notify.h"

MonsterActor::MonsterActor(int id) : BaseActor(id), coin(0), kjCoin(0) {}

void MonsterActor::Destroy() {
    BattleManager::Instance().RemoveMonster(this);
    BaseActor::Destroy();
}

void MonsterActor::Kill(const BigInteger& overkill) {
    Destroy();  // the actor manager keeps the object until its next pass: the rewards are read below
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::Battle_OnMonsterBeKilled>(overkill, coin,
                                                    kjCoin);
    Notify::Achievement(Achieve::KILL_MONSTER, Notify::kCountOne);
}
