// An actor's place on the battle screen: timed slides of the board's towers and the straight
// flight of bullets.
#pragma once

#include <memory>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
}

class MoveComponent : public BaseComponent {
public:
    // A bullet flying this far from the layer's origin has left the battle screen for good.
    static constexpr float kFieldRadius = 4000.0f;

    explicit MoveComponent(std::shared_ptr<EntityMoveParam> param);

    // Places the view at the record's position.
    void OnAdd() override;
    // A running slide advances (and may end this frame); otherwise free flight along the
    // record's direction. The record and the view follow.
    void Update() override;
    void OnRemove() override;

    // Starts a slide, replacing a running one. At its end the owner is destroyed when
    // destroyAtEnd is set, otherwise it fires its end-of-slide shot (outside the ranked
    // endless mode). The duration must be positive.
    void StartMove(engine::Vec2 from, engine::Vec2 to, float duration, bool destroyAtEnd);

    engine::Ref<engine::GameObject> view;
    std::shared_ptr<EntityMoveParam> moveParam;
    bool moving = false;
    engine::Vec2 from;
    engine::Vec2 to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool destroyAtEnd = false;
};
