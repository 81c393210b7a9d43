// MoveComponent: slides and flight.
#include "battle/MoveComponent.h"

#include <algorithm>

#include "battle/BaseActor.h"
#include "battle/BattleManager.h"
#include "battle/ShootBulletComponent.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

// Moves an actor's view each frame in one of two ways: a timed slide between two points, or
// straight flight along the record's direction. StartMove only sets up the slide; Update advances
// it, writes the position to the record and the view, and then handles the slide's end. Because
// the record keeps the slide's last position, free flight goes on from there.
MoveComponent::MoveComponent(std::shared_ptr<EntityMoveParam> param) : moveParam(std::move(param)) {
    if (!moveParam) moveParam = std::make_shared<EntityMoveParam>();
}

void MoveComponent::OnAdd() {
    view = owner ? owner->view() : nullptr;
    if (engine::GameObject* object = view.Get()) object->transform().SetLocalPosition(moveParam->position);
}

void MoveComponent::OnRemove() { view = nullptr; }

void MoveComponent::StartMove(engine::Vec2 start, engine::Vec2 end, float seconds, bool destroyWhenDone) {
    moving = true;
    from = start;
    to = end;
    elapsed = 0.0f;
    destroyAtEnd = destroyWhenDone;
    duration = seconds;
}

void MoveComponent::Update() {
    const float dt = engine::Time::deltaTime();
    bool slideEnded = false;
    engine::Vec2 position;
    if (moving) {
        elapsed += dt;
        // Cutting the time back to the duration lands the slide exactly on its target: for 0.25
        // seconds, 0.24 + 0.02 = 0.26 becomes 0.25 and t is 1.
        if (elapsed > duration) {
            moving = false;
            elapsed = duration;
            slideEnded = true;
        }
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        position = engine::Vec2::Lerp(from, to, t);
    } else {
        position = moveParam->position + moveParam->direction * (dt * moveParam->speed);
    }
    moveParam->position = position;
    if (engine::GameObject* object = view.Get()) object->transform().SetLocalPosition(position);

    // Handled after the position is written, so the shot is fired from the end point. The return
    // keeps an owner destroyed here from reaching the field check below.
    if (slideEnded) {
        if (destroyAtEnd) {
            if (owner) owner->Destroy();
        } else if (!BattleManager::Instance().rankEndlessComponent) {
            if (auto* shooter = owner ? owner->GetActorComponent<ShootBulletComponent>() : nullptr)
                shooter->ShootAfterMove();
        }
        return;
    }
    // A shot fired with nothing to hit would otherwise fly on for the rest of the battle.
    if (!moving && moveParam->speed > 0.0f && position.Length() > kFieldRadius && owner) owner->Destroy();
}
