// InputHelper: pointer queries over the engine's input state.
#include "ui/input/InputHelper.h"

#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"

namespace {
// Answers pointer questions from the mouse when one is present and otherwise from touch 0, which
// is read only after HasTouch has confirmed that a touch exists. The queries read the engine's
// current input state directly, except IsPressMoved, which for the mouse also keeps the last
// position and its game time between calls. It therefore has to be asked every frame to compare
// neighbouring frames.
bool HasTouch() { return engine::Input::touchCount() > 0; }
}  // namespace

void InputHelper::Reset() {
    lastMousePos = {};
    lastMouseTime = 0.0f;
}

bool InputHelper::IsPointerOverUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    // The mouse is looked up under pointer id -1, a touch under its own fingerId. Without a
    // current event system the answer is false.
    if (engine::Input::mousePresent()) return events && events->IsPointerOverGameObject(-1);
    if (!HasTouch()) return false;
    return events && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

bool InputHelper::IsPressBegan() {
    if (engine::Input::mousePresent()) return engine::Input::GetMouseButtonDown(0);
    return HasTouch() && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool InputHelper::IsPressMoved() {
    if (!engine::Input::mousePresent()) return HasTouch() && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
    const engine::Vec2 position = engine::Input::mousePosition();
    // Worked out before lastMousePos is overwritten below; afterwards the comparison would find no
    // movement. The frame of the press itself counts as began, not as moved.
    const bool moved = engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0) && position != lastMousePos;
    // Recorded once per frame (game time stands still within one), so that the next frame
    // compares with this one's position.
    if (engine::Time::time() != lastMouseTime) {
        lastMousePos = position;
        lastMouseTime = engine::Time::time();
    }
    return moved;
}

bool InputHelper::IsPressEnded() {
    if (engine::Input::mousePresent()) return engine::Input::GetMouseButtonUp(0);
    return HasTouch() && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

engine::Vec2 InputHelper::GetPointerPosition() {
    if (engine::Input::mousePresent()) return engine::Input::mousePosition();
    return HasTouch() ? engine::Input::GetTouch(0).position : engine::Vec2{};
}
