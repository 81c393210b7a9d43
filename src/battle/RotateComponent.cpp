// RotateComponent: the bullet's heading.
#include "battle/RotateComponent.h"

#include <cmath>

#include "battle/BaseActor.h"
#include "engine/object/GameObject.h"

// The direction is copied, so a later change to param does not turn the bullet. With a null param
// it stays (0, 0, 0).
RotateComponent::RotateComponent(const std::shared_ptr<EntityMoveParam>& param) {
    if (param) {
        direction[0] = param->direction.x;
        direction[1] = param->direction.y;
    }
}

float RotateComponent::HeadingDegrees(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f) return 0.0f;
    // acos covers only 0 to 180, so the sign of y picks the half; straight left is then set to
    // exactly 180.
    float degrees = std::acos(x / length) * 180.0f / 3.14159265358979323846f;
    if (y < 0.0f) degrees = -degrees;
    if (y == 0.0f && x < 0.0f) degrees = 180.0f;
    return degrees;
}

// For (0, 1) the reversed heading is -90, less 270 is -360, and the first loop brings it to 0.
float RotateComponent::ViewRotation(float x, float y) {
    // Kept as the equivalent angle in (-180, 180], as a rotation reads back.
    float rotation = HeadingDegrees(-x, -y) - 270.0f;
    while (rotation <= -180.0f) rotation += 360.0f;
    while (rotation > 180.0f) rotation -= 360.0f;
    return rotation;
}

void RotateComponent::OnAdd() {
    view = owner ? owner->view() : nullptr;
    if (engine::GameObject* object = view.Get())
        object->transform().SetLocalRotation(ViewRotation(direction[0], direction[1]));
}
