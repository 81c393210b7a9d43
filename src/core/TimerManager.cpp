// Timers: scheduling, cancelling and the per-frame firing walk.
#include "core/TimerManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

std::uint32_t TimerManager::DelayExecByMs(float ms, TimerCallback callback, TimerArgs args) {
    // Single precision on purpose: far into a session due times step by 2 ms and more, and
    // the timing of delayed merges and spawns follows that.
    const float due = ms + NowMs();
    return Schedule(DelayTimeInfo(DelayType::Ms, due, 0), std::move(callback), std::move(args));
}

std::uint32_t TimerManager::DelayExecByMs(float ms, std::function<void()> callback) {
    return DelayExecByMs(ms, [cb = std::move(callback)](TimerArgs&) { if (cb) cb(); });
}

std::uint32_t TimerManager::DelayExecByFrame(std::int32_t frames, TimerCallback callback, TimerArgs args) {
    return Schedule(DelayTimeInfo(DelayType::Frame, 0.0f, frames), std::move(callback), std::move(args));
}

std::uint32_t TimerManager::DelayExecByFrame(std::int32_t frames, std::function<void()> callback) {
    return DelayExecByFrame(frames, [cb = std::move(callback)](TimerArgs&) { if (cb) cb(); });
}

std::uint32_t TimerManager::Schedule(DelayTimeInfo info, TimerCallback callback, TimerArgs args) {
    const std::uint32_t id = ++lastId;  // wraps to 0 after 4294967295, as the ids always have
    (running ? pendingAdds : timers).emplace_back(id, info, std::move(callback), std::move(args));
    return id;
}

void TimerManager::CancelDelayExec(std::uint32_t id) {
    // A timer still waiting to join the list is taken out there too, so a cancel always wins.
    if (RemoveLastWithId(pendingAdds, id)) return;
    if (running) pendingCancels.push_back(id);
    else RemoveLastWithId(timers, id);
}

void TimerManager::Init() {
    lastId = 0;
    running = false;
    timers.clear();
    pendingAdds.clear();
    pendingCancels.clear();
}

void TimerManager::Destroy() {
    timers.clear();
    pendingAdds.clear();
    pendingCancels.clear();
}

void TimerManager::Update() {
    if (running) return;  // called again from one of its own callbacks
    for (TimerEntry& entry : pendingAdds) timers.push_back(std::move(entry));
    pendingAdds.clear();

    running = true;
    const float nowMs = NowMs();
    const std::size_t count = timers.size();
    m_fired.assign(count, 0);
    // From the last to the first: the newest due timer fires first. Entries are only marked
    // during the walk and taken out after it, so nothing shifts under the walk.
    for (std::size_t i = count; i-- > 0;) {
        if (i >= timers.size()) continue;  // a callback emptied the manager
        TimerEntry& entry = timers[i];
        if (!pendingCancels.empty() && IsPendingCancel(entry.Item1)) {
            m_fired[i] = 1;
            continue;
        }
        DelayTimeInfo& info = entry.Item2;
        bool due;
        if (info.kind == DelayType::Frame) due = --info.framesLeft < 1;
        else due = nowMs >= info.dueTime;
        if (!due) continue;
        m_fired[i] = 1;
        Fire(entry);
    }

    const std::size_t walked = std::min(count, timers.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        const bool drop = (i < walked && m_fired[i]) || (!pendingCancels.empty() && IsPendingCancel(timers[i].Item1));
        if (drop) continue;
        if (kept != i) timers[kept] = std::move(timers[i]);
        ++kept;
    }
    timers.resize(kept);
    pendingCancels.clear();
    running = false;
}

void TimerManager::Fire(TimerEntry& entry) {
    // Moved out first: the callback may empty the manager, which would free it mid-call.
    const std::uint32_t id = entry.Item1;
    TimerCallback callback = std::move(entry.Item3);
    TimerArgs args = std::move(entry.Item4);
    try {
        if (!callback) throw std::bad_function_call();
        callback(args);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "TimerManager timer " + std::to_string(id));
    } catch (...) {
        engine::Log::Exception("unknown exception", "TimerManager timer " + std::to_string(id));
    }
}

void TimerManager::SetGameClock(GameClock clock) { m_clock = std::move(clock); }

float TimerManager::NowMs() const {
    const float seconds = m_clock ? m_clock() : engine::Time::time();
    return seconds * 1000.0f;
}

bool TimerManager::IsPendingCancel(std::uint32_t id) const {
    for (std::uint32_t cancelled : pendingCancels)
        if (cancelled == id) return true;
    return false;
}

bool TimerManager::RemoveLastWithId(std::vector<TimerEntry>& list, std::uint32_t id) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].Item1 == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}
