// UiSystem: once per frame, after the tweens, brings the UI up to date for drawing: canvases
// fitted to the screen, then the layouts that changed.
#pragma once

#include "engine/runtime/FrameSystem.h"

namespace engine {

class UiSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Animation};
    static constexpr int kOrder = 1000;  // after tweens and animators

    const char* Name() const override { return "UiSystem"; }
    void OnFrame(FramePhase phase) override;
    // The same work on demand (tests, a screenshot taken between frames).
    static void UpdateNow();
};

}  // namespace engine
