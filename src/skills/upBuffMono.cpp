/*
 * Works a popup by switching its own game object on and off. Setting the icon leaves the
 * visibility alone, playing shows the object and starts its animation, and the end event or a
 * disable hides it.
 */
#include "skills/upBuffMono.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/TowerMono.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "skills/SkillBattle.h"
#include "ui/ResourceManager.h"

void upBuffMono::Describe(engine::ComponentDescriptor& d) { d.Ref("tu", &upBuffMono::tu); }

upBuffMono* upBuffMono::Of(TowerMono* view) {
    engine::GameObject* popup = view ? view->upBuff.Get() : nullptr;
    return popup ? popup->GetComponent<upBuffMono>() : nullptr;
}

void upBuffMono::setData(int skillId) {
    const SkillTableData& row = SkillBattle::BattleSkillTable(BattleManager::Instance()).At(skillId);
    if (auto* image = tu.Get())
        image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(std::string(iconPath) + row.icon));
}

void upBuffMono::play() {
    gameObject()->SetActive(true);
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play(kUpBuffState);
}

void upBuffMono::over() { gameObject()->SetActive(false); }

void upBuffMono::OnDisable() {
    // When only a parent was switched off, this object's own flag is still true and would bring
    // the popup back with the parent. After over() the flag is already false.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}
