// The game's clock: the current date and time taken from the game server and kept running
// with frame time, so that changing the device clock gains the player nothing. Daily resets,
// refills, offline income and timed records read it (through ClockTime).
#pragma once

#include <cstdint>
#include <functional>

#include "core/DateTime.h"
#include "core/MonoSingleton.h"

namespace engine {
class Task;
}

// Lifecycle: created by the loading scene (or the first Instance()), unsynchronised, Now at
// 0001-01-01 and standing still. The first server reply that carries a time synchronises it;
// from then on Now advances every frame and asks the server again every 300 s of its own time
// and on every return from the background outside the loading scene. Now never moves back.
class ClockManager : public MonoSingleton<ClockManager> {
public:
    static constexpr double kResyncSeconds = 300.0;
    static constexpr const char* kTimePath = "/api/time/sync2";

    // Local time of the device's time zone, in whole milliseconds.
    const DateTime& Now() const { return m_now; }
    DateTime Today() const { return m_now.Date(); }
    bool synchronised() const { return m_synchronised; }
    // When the next periodic request falls due (meaningful once synchronised).
    const DateTime& nextSynchronisation() const { return m_nextSync; }

    // A task that asks the server for its time, applies a reply that carries one (only
    // forward), then calls back with the request's success flag. The caller starts it on its
    // own object or awaits it. A refusal that still carries a time is applied; its callback
    // gets false.
    engine::Task RequestServerTimeAsync(std::function<void(bool)> callback = {});

    void Init() override;
    void Dispose() override {}

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // False when the time cannot be a calendar time the clock can run from.
    bool ApplyServerTime(std::int64_t unixMs);
    engine::Task ResyncAfterResume();

    DateTime m_now;
    DateTime m_nextSync;
    bool m_synchronised = false;
    // Frame time below a whole millisecond, carried to the next frame: adding each frame
    // rounded to whole milliseconds would run the clock about 2 % fast at 60 frames a second,
    // and a lead is never taken back (replies only move the clock forward).
    double m_carryMs = 0.0;
    bool m_isTimeSource = false;
};
