// Screen: the drawable area's size in pixels and its safe area, as the UI sees them.
#pragma once

#include <optional>

#include "engine/runtime/Math.h"
#include "engine/runtime/Settings.h"

namespace engine {

// Screen coordinates are pixels with the origin at the bottom left and y up.
class Screen {
public:
    // Setting (pixels): simulates a notch of that height cut from the top edge, so that
    // screen fitting can be tried on a desktop. 0 (the default): no notch.
    static constexpr const char* kNotchHeightSetting = Settings::kNotchHeight;

    // The live application's renderer size; 750 × 1334 without an application.
    static Vec2i size();
    static int width() { return size().x; }
    static int height() { return size().y; }
    // The part of the screen no notch or rounded corner covers: the whole screen less the
    // simulated notch at the top.
    static Rect safeArea();
    // Tests set the safe area directly; nullopt goes back to the setting.
    static void SetSafeAreaOverride(std::optional<Rect> area);
};

}  // namespace engine
