// TowerActor: its view and its destruction.
#include "battle/TowerActor.h"

#include "battle/BattleManager.h"

TowerActor::TowerActor(int id) : BaseActor(id) { LoadView(kTowerTemplate); }

void TowerActor::Destroy() {
    BattleManager::Instance().RemoveTower(this);
    BaseActor::Destroy();
}
