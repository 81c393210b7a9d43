// One-shot delayed calls, by milliseconds of game time or by frames. A manager of the
// registry: every timer is examined and fired inside its Update, once per frame.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/CTuple.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

enum class DelayType : std::int32_t {
    Ms = 0,
    Frame = 1,
};

struct DelayTimeInfo {
    DelayTimeInfo(DelayType kind = DelayType::Ms, float dueTime = 0.0f, std::int32_t framesLeft = 0)
        : kind(kind), dueTime(dueTime), framesLeft(framesLeft) {}

    DelayType kind;
    float dueTime;            // milliseconds of game time, single precision (Ms timers)
    std::int32_t framesLeft;  // timer updates still to wait (Frame timers)
};

// The arguments handed unchanged to a timer's callback (may be empty).
using TimerArgs = std::vector<std::any>;
using TimerCallback = std::function<void(TimerArgs&)>;
// id, when it is due, what to call, with what.
using TimerEntry = CTuple4<std::uint32_t, DelayTimeInfo, TimerCallback, TimerArgs>;

// Use:
//   auto id = TimerManager::Instance().DelayExecByMs(100, [self = engine::Ref(this)] {
//       if (auto* p = self.Get()) p->Spawn(); });
//   TimerManager::Instance().CancelDelayExec(id);
// Never capture a raw `this` of an object that can be destroyed before the timer fires.
//
// Timers due in the same update fire from the most recently scheduled to the oldest. A timer
// scheduled from a callback is first examined by the next update. A cancelled timer never
// fires, whenever the cancel is made: before its update, from an earlier callback of the same
// update, or while it still waits to join the list.
class TimerManager final : public TSingleton<TimerManager>, public IManager, public IInit, public IUpdate, public IDestroy {
    friend class TSingleton<TimerManager>;

public:
    // Seconds of game time; the default reads the engine's game clock. Tests inject a fake.
    using GameClock = std::function<float()>;

    // callback(args) once game time has advanced by `ms` milliseconds. Returns the id.
    std::uint32_t DelayExecByMs(float ms, TimerCallback callback, TimerArgs args = {});
    std::uint32_t DelayExecByMs(float ms, std::function<void()> callback);
    // callback(args) in the frames-th timer update from now (0, 1 or less: the first).
    std::uint32_t DelayExecByFrame(std::int32_t frames, TimerCallback callback, TimerArgs args = {});
    std::uint32_t DelayExecByFrame(std::int32_t frames, std::function<void()> callback);
    // Forgets a timer; an id that is not present (fired, cancelled, never issued) is ignored.
    void CancelDelayExec(std::uint32_t id);

    // Manager passes. Init resets the ids (the first is 1); Destroy forgets every timer but
    // keeps counting ids.
    void Init() override;
    void Update() override;
    void Destroy() override;

    // nullptr restores the engine's game clock.
    void SetGameClock(GameClock clock);
    // Timers waiting to fire, counting those scheduled during the running update.
    std::size_t Count() const { return timers.size() + pendingAdds.size(); }
    bool IsRunning() const { return running; }

private:
    TimerManager() = default;

    std::uint32_t Schedule(DelayTimeInfo info, TimerCallback callback, TimerArgs args);
    float NowMs() const;
    bool IsPendingCancel(std::uint32_t id) const;
    static bool RemoveLastWithId(std::vector<TimerEntry>& list, std::uint32_t id);
    static void Fire(TimerEntry& entry);

    bool running = false;
    std::uint32_t lastId = 0;
    std::vector<TimerEntry> timers;         // in the order they joined
    std::vector<TimerEntry> pendingAdds;    // scheduled while running
    std::vector<std::uint32_t> pendingCancels;  // cancelled while running
    std::vector<unsigned char> m_fired;     // per entry of the running update; reused
    GameClock m_clock;
};
