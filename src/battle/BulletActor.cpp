// BulletActor: its view and its destruction.
#include "battle/BulletActor.h"

#include <string>

#include "battle/BattleManager.h"

BulletActor::BulletActor(int id, int bulletKind) : BaseActor(id), kind(bulletKind) {
    LoadView(kBulletTemplatePrefix + std::to_string(bulletKind));
}

void BulletActor::Destroy() {
    // Unlisting comes first, so the manager's list does not hold a bullet whose base is already
    // destroyed.
    BattleManager::Instance().RemoveBullet(this);
    BaseActor::Destroy();
}
