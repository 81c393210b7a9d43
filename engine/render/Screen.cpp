/*
 * Answers size queries from the current application's renderer, and derives the safe area from an
 * override or the notch setting.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {
std::optional<Rect>& Override() {
    static std::optional<Rect> area;
    return area;
}
}  // namespace

Vec2i Screen::size() {
    Application* app = Application::Current();
    if (!app) return {750, 1334};
    const Vec2i s = app->renderer().ScreenSize();
    // At least 1 × 1, so callers can divide by either side.
    return {std::max(s.x, 1), std::max(s.y, 1)};
}

Rect Screen::safeArea() {
    if (Override()) return *Override();
    const Vec2i s = size();
    // At most half the height: 1000 on a 1334 screen becomes 667.
    const int notch = std::clamp(Settings::GetInt(kNotchHeightSetting, 0), 0, s.y / 2);
    return {0.0f, 0.0f, static_cast<float>(s.x), static_cast<float>(s.y - notch)};
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    Override() = area;
    // Without this, Unchanged-style checks on the counter would miss the change.
    PictureChanges::Note();
}

}  // namespace engine
