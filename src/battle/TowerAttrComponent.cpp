// TowerAttrComponent: a tower's level and picture.
#include "battle/TowerAttrComponent.h"

#include <cstdio>

#include "battle/BaseActor.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerMono.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/ResourceManager.h"

namespace {
std::shared_ptr<const engine::Sprite> TowerSprite(int level) {
    return ResourceManager::Instance().Load<engine::Sprite>(TowerAttrComponent::SpritePath(level));
}

// Gives null when the actor, its view or the component is absent, so callers need a single test.
TowerMono* ViewOf(const BaseActor* actor) {
    engine::GameObject* view = actor ? actor->view() : nullptr;
    return view ? view->GetComponent<TowerMono>() : nullptr;
}
}  // namespace

// Guarantees a non-null param, which GetLevel and LevelUp dereference unchecked.
TowerAttrComponent::TowerAttrComponent(std::shared_ptr<TowerAttrParam> attr) : param(std::move(attr)) {
    if (!param) param = std::make_shared<TowerAttrParam>();
}

std::string TowerAttrComponent::SpritePath(int level) {
    char text[32];
    // Pads to at least two digits, so level 12 gives "image/tower/12". The longest int still fits
    // the buffer.
    std::snprintf(text, sizeof text, "image/tower/%02d", level);
    return text;
}

void TowerAttrComponent::OnAdd() {
    TowerMono* mono = ViewOf(owner);
    if (!mono) return;
    if (engine::Image* picture = mono->image.Get()) picture->SetSprite(TowerSprite(param->level));
    engine::Animator* animator = mono->animator.Get();
    if (animator) animator->SetEnabled(true);
    // Only a level below 2 names a state to play. For a merged tower the enabled animator runs on,
    // and just the two halves need pictures.
    if (param->level < 2) {
        if (animator) animator->Play("newPop");
        return;
    }
    // Both halves get the same picture: a level 3 tower shows two of level 2.
    const auto merged = TowerSprite(param->level - 1);
    for (engine::Image* half : {mono->hecheng1.Get(), mono->hecheng2.Get()})
        if (half) half->SetSprite(merged);
}

void TowerAttrComponent::LevelUp() {
    // Raised first, because the attack and the picture below are both looked up from it. Without a
    // view the level and attack still change.
    ++param->level;
    if (auto* shooter = owner ? owner->GetActorComponent<ShootBulletComponent>() : nullptr) shooter->SetLevel(param->level);
    if (TowerMono* mono = ViewOf(owner))
        if (engine::Image* picture = mono->image.Get()) picture->SetSprite(TowerSprite(param->level));
}
