// InputManager: the swipe recognition.
#include "ui/InputManager.h"

#include <cmath>

#include "core/EventManager.h"
#include "engine/runtime/Application.h"
#include "ui/input/InputHelper.h"

// Magnitudes pick the axis and the sign picks the direction: (12, -5) gives D, (5, -12) gives S
// and (8, 8) gives W because the comparison is strict. A zero drag would give S, but Update calls
// this only past the threshold.
engine::KeyCode InputManager::SwipeKey(engine::Vec2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? engine::KeyCode::D : engine::KeyCode::A;
    return d.y > 0 ? engine::KeyCode::W : engine::KeyCode::S;
}

void InputManager::Init() {}

void InputManager::Update() {
    // A press that begins, moves or ends over a UI object is not seen at all.
    if (InputHelper::IsPointerOverUI()) return;
    if (InputHelper::IsPressBegan()) {
        // A new press resets both flags, which also clears what is left of a press whose release
        // over the UI went unseen.
        isPressing = true;
        isSwiped = false;
        pressStartPos = InputHelper::GetPointerPosition();
    } else if (InputHelper::IsPressMoved()) {
        if (!isPressing || isSwiped) return;
        const engine::Vec2 d = InputHelper::GetPointerPosition() - pressStartPos;
        // Squared lengths avoid a square root: a drag of (6, 8) sums to exactly 100 and does not
        // count, while (6, 9) sums to 117 and raises W.
        if (d.x * d.x + d.y * d.y > kSwipeThresholdSquared) {
            Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::OnSomeKeyDown>(SwipeKey(d));
            isSwiped = true;
        }
    } else if (InputHelper::IsPressEnded()) {
        isPressing = false;
        isSwiped = false;
    }
}

void InputManager::Destroy() {}

void InputManager::ResetState() {
    isPressing = false;
    isSwiped = false;
    pressStartPos = {};
}
