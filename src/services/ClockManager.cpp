#include "services/ClockManager.h"

#include <cmath>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/task/Task.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerReplies.h"
#include "services/ServerRequest.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Replies outside these bounds are refused rather than clamped: a clock pinned at the end of
// the calendar could never come back (it only moves forward) and would overflow as it runs.
constexpr std::int64_t kEarliestMs = -(DateTime::kUnixEpochTicks / TimeSpan::kTicksPerMillisecond) + 2 * kMsPerDay;
constexpr std::int64_t kLatestMs =
    (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond - 400 * kMsPerDay;

}  // namespace

void ClockManager::Init() {
    m_now = DateTime::MinValue();
    // The first periodic request is scheduled by the first reply, 300 s of clock time after it,
    // not from the device's clock: a device clock far ahead of the server would otherwise put
    // it off for just as long.
    m_nextSync = DateTime::MinValue();
    m_synchronised = false;
    m_carryMs = 0.0;
    m_isTimeSource = true;
    ClockTime::SetSource([self = engine::Ref<ClockManager>(this)] {
        if (const ClockManager* clock = self.Get()) return clock->Now();
        return DateTime::Now();
    });
}

void ClockManager::OnDestroy() {
    if (m_isTimeSource) ClockTime::SetSource(nullptr);
    m_isTimeSource = false;
}

bool ClockManager::ApplyServerTime(std::int64_t unixMs) {
    if (unixMs < kEarliestMs || unixMs > kLatestMs) {
        engine::Log::Warning("ClockManager: the server's time lies outside the calendar; ignored");
        return false;
    }
    const DateTime serverNow = CommonMethod::FromUnixMs(unixMs);
    if (serverNow > m_now) m_now = serverNow;
    if (!m_synchronised) {
        m_synchronised = true;
        m_carryMs = 0.0;
        m_nextSync = m_now.AddSeconds(kResyncSeconds);
    }
    return true;
}

engine::Task ClockManager::RequestServerTimeAsync(std::function<void(bool)> callback) {
    const engine::Ref<ClockManager> self(this);
    bool success = false;
    std::optional<ServerTimeReply> reply;
    co_await CommonMethod::ServerRequest<ServerTimeReply>(kTimePath, [&](bool ok, std::optional<ServerTimeReply> data) {
        success = ok;
        reply = std::move(data);
    });
    if (ClockManager* clock = self.Get(); clock && reply) {
        if (!clock->ApplyServerTime(reply->ServerTime)) success = false;
    }
    if (callback) callback(success);
}

void ClockManager::Update() {
    if (!m_synchronised) return;
    const double elapsedMs = static_cast<double>(engine::Time::unscaledDeltaTime()) * 1000.0 + m_carryMs;
    const double wholeMs = std::floor(elapsedMs);
    m_carryMs = elapsedMs - wholeMs;
    try {
        m_now = m_now.AddTicks(static_cast<std::int64_t>(wholeMs) * TimeSpan::kTicksPerMillisecond);
    } catch (const std::out_of_range&) {
        return;  // the end of the calendar: the clock stands
    }
    if (m_now >= m_nextSync) {
        m_nextSync = m_now.AddSeconds(kResyncSeconds);
        StartTask(RequestServerTimeAsync());
    }
}

void ClockManager::OnApplicationPause(bool paused) {
    if (paused || !m_synchronised) return;
    if (auto* app = engine::Application::Current(); app && app->scenes().activeSceneName() == "Loading") return;
    m_nextSync = m_now.AddSeconds(kResyncSeconds);
    StartTask(ResyncAfterResume());
}

engine::Task ClockManager::ResyncAfterResume() {
    // Listeners recompute what accrued while the app was away, with or without a fresh time.
    co_await RequestServerTimeAsync([self = engine::Ref<ClockManager>(this)](bool) {
        if (const ClockManager* clock = self.Get(); clock && clock->synchronised())
            Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::OnlineRefreshTime>();
    });
}
