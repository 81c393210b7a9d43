// Swipes: once per frame the pointer is polled and a drag of more than 10 pixels, from a
// press that began outside the UI, becomes one direction of the merge board.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/input/Input.h"
#include "engine/runtime/Math.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
// The swipe is raised as OnSomeKeyDown with the key code of its direction: A left, D right,
// S down, W up. No keyboard is read; the letters only encode the direction. At most one
// swipe per press, fixed by the first moved frame past the threshold.
class InputManager : public TSingleton<InputManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy {
    friend class TSingleton<InputManager>;

public:
    // Squared distance a drag must exceed (strictly) to count: more than 10 pixels.
    static constexpr float kSwipeThresholdSquared = 100.0f;

    // The direction of a drag that passed the threshold: D/A when it runs more across than
    // along (strictly), else W/S (a diagonal counts as up or down).
    static engine::KeyCode SwipeKey(engine::Vec2 delta);

    void Init() override;
    // Recognises the swipe of this frame's pointer (see the class comment).
    void Update() override;
    void Destroy() override;
    // Back to idle (a fresh engine run).
    void ResetState();

    bool isPressing = false;
    bool isSwiped = false;
    engine::Vec2 pressStartPos{};

private:
    InputManager() = default;
};
