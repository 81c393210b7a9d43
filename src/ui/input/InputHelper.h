// InputHelper: the pointer questions the swipe recognition asks once per frame: over the
// UI, press began, moved or ended, and where. The mouse when one is present, else touch 0.
#pragma once

#include "engine/runtime/Math.h"

class InputHelper {
public:
    InputHelper() = delete;

    // The pointer (or touch 0) is over a UI object that takes touches.
    static bool IsPointerOverUI();
    // The left button went down (touch 0 began) in this frame.
    static bool IsPressBegan();
    // The left button is held, did not go down in this frame, and the pointer stands
    // elsewhere than in the previous frame (touch 0 is in phase Moved).
    static bool IsPressMoved();
    // The left button went up (touch 0 ended; a cancelled touch does not count).
    static bool IsPressEnded();
    // Screen pixels, origin at the bottom left; (0, 0) without touches on a touch screen.
    static engine::Vec2 GetPointerPosition();

    // Forgets the previous frame's mouse position (a fresh engine run).
    static void Reset();

private:
    // The mouse position of the previous distinct game time, for IsPressMoved.
    static inline engine::Vec2 lastMousePos{};
    static inline float lastMouseTime = 0.0f;
};
