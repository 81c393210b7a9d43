// A bullet's heading: turns its view, drawn pointing up, along its flight direction once.
#pragma once

#include <memory>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

class RotateComponent : public BaseComponent {
public:
    explicit RotateComponent(const std::shared_ptr<EntityMoveParam>& param);

    void OnAdd() override;

    // The heading in degrees (-180, 180] of the direction (x, y) from the positive x axis.
    static float HeadingDegrees(float x, float y);
    // The view's rotation for a flight direction: (0, 1) keeps 0, (1, 0) gives -90.
    static float ViewRotation(float x, float y);

    engine::Ref<engine::GameObject> view;
    std::shared_ptr<EntityMoveParam> moveParam;  // not set by the constructor; nothing reads it
    float direction[3] = {0.0f, 0.0f, 0.0f};
};
