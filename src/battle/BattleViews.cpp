// BattleViews: the component names of the battle's templates.
#include "battle/BattleViews.h"

#include "battle/BulletMono.h"
#include "battle/MonsterHpMono.h"
#include "battle/MonsterMono.h"
#include "battle/MonsterSize.h"
#include "battle/TowerMono.h"
#include "engine/object/ComponentType.h"
#include "engine/physics/PhysicsSystem.h"

namespace BattleViews {

// Templates refer to components by these strings, so renaming one here without changing the
// templates breaks the link between the two.
void RegisterAll() {
    engine::RegisterComponent<MonsterMono>("MonsterMono");
    engine::RegisterComponent<MonsterHpMono>("MonsterHpMono");
    engine::RegisterComponent<MonsterSize>("MonsterSize");
    engine::RegisterComponent<TowerMono>("TowerMono");
    engine::RegisterComponent<BulletMono>("BulletMono");
}

void KeepBulletsApart() {
    // Without a physics system there is nothing to set. Only the pair of layer 8 with itself is
    // switched off; its contacts with other layers stay as they were.
    if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Get())
        physics->SetLayerCollision(kBulletLayer, kBulletLayer, false);
}

}  // namespace BattleViews
