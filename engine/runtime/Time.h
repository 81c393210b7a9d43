// Time: the game clock of running frames, read by everything that animates or waits.
#pragma once

#include <cstdint>

namespace engine {

class Application;

// Game time (`time`, `deltaTime`) is scaled by `timeScale`, constant within a frame, and
// stopped while the app is paused. Unscaled time ignores the scale but also stops while
// paused. `realtimeSinceStartup` is the device's steady clock and always runs.
class Time {
public:
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    static float deltaTime() { return s_deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float realtimeSinceStartup();
    // Frames begun so far: 1 during the first frame.
    static std::int64_t frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Longest frame step counted (a stall does not leap the game ahead).
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) { s_maximumDeltaTime = seconds; }
    // The device's calendar time through the engine's clock (fake in tests).
    static std::int64_t unixMillis();

private:
    friend class Application;
    static void Reset();
    static void BeginFrame(double realDelta, bool paused);

    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline std::int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
