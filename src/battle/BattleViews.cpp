// BattleViews: the component names of the battle's templates.
#include "battle/BattleViews.h"

#include "battle/BulletMono.h"
#include "battle/ChapterNode.h"
#include "battle/MonsterHpMono.h"
#include "battle/MonsterMono.h"
#include "battle/MonsterSize.h"
#include "battle/TowerMono.h"
#include "battle/Tower_Dps_UI.h"
#include "engine/object/ComponentType.h"
#include "engine/physics/TriggerListener.h"
#include "panels/battle/FightPanel.h"
#include "panels/battle/MainPanel.h"
#include "skills/SkillComponents.h"

namespace BattleViews {

void RegisterAll() {
    static const bool registered = [] {
        (void)engine::kColliderTypesLinked;
        engine::RegisterComponent<MonsterMono>("MonsterMono");
        engine::RegisterComponent<MonsterHpMono>("MonsterHpMono");
        engine::RegisterComponent<MonsterSize>("MonsterSize");
        engine::RegisterComponent<TowerMono>("TowerMono");
        engine::RegisterComponent<BulletMono>("BulletMono");
        engine::RegisterComponent<Tower_Dps_UI>("Tower_Dps_UI");
        engine::RegisterComponent<ChapterNode>("ChapterNode");
        MainPanel::Register();
        FightPanel::Register();
        // The tower view carries the skills' buff pop-up.
        SkillComponents::RegisterAll();
        return true;
    }();
    (void)registered;
}

}  // namespace BattleViews
