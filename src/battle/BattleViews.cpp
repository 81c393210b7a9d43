// BattleViews: the component names of the battle's templates.
#include "battle/BattleViews.h"

#include "battle/BulletMono.h"
#include "battle/MonsterHpMono.h"
#include "battle/MonsterMono.h"
#include "battle/MonsterSize.h"
#include "battle/TowerMono.h"
#include "engine/object/ComponentType.h"
#include "engine/physics/TriggerListener.h"

namespace BattleViews {

void RegisterAll() {
    static const bool registered = [] {
        (void)engine::kColliderTypesLinked;
        engine::RegisterComponent<MonsterMono>("MonsterMono");
        engine::RegisterComponent<MonsterHpMono>("MonsterHpMono");
        engine::RegisterComponent<MonsterSize>("MonsterSize");
        engine::RegisterComponent<TowerMono>("TowerMono");
        engine::RegisterComponent<BulletMono>("BulletMono");
        // The screens the battle is played on, with the rows and pop-ups its views carry.
        if (RegisterScreens) RegisterScreens();
        return true;
    }();
    (void)registered;
}

}  // namespace BattleViews
