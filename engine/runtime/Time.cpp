/*
 * Advances the game clocks once per frame from a measured delta and answers queries about real
 * time through the current application's clock.
 */
#include "engine/runtime/Time.h"

#include <algorithm>

#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"

namespace engine {

float Time::realtimeSinceStartup() {
    Application* app = Application::Current();
    if (!app) return 0.0f;
    // Subtracted as doubles, then narrowed, so a large clock reading doesn't cost precision.
    return static_cast<float>(app->clock().MonotonicSeconds() - app->m_startSeconds);
}

std::int64_t Time::unixMillis() {
    if (Application* app = Application::Current()) return app->clock().UnixMillis();
    return SystemClock().UnixMillis();
}

void Time::Reset() {
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_maximumDeltaTime = 1.0f / 3.0f;
}

void Time::BeginFrame(double realDelta, bool paused) {
    ++s_frameCount;
    // A paused app does not age: nothing waiting on game time moves while it is away.
    const double step = paused ? 0.0 : std::clamp(realDelta, 0.0, static_cast<double>(s_maximumDeltaTime));
    s_unscaledDeltaTime = static_cast<float>(step);
    s_unscaledTime += step;
    // A 2-second stall at the default maximum and scale 0.5 steps unscaled time by 0.333 and game
    // time by 0.167.
    s_deltaTime = static_cast<float>(step * s_timeScale);
    s_time += static_cast<double>(s_deltaTime);
}

}  // namespace engine
