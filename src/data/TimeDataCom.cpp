// TimeDataCom: named timers over clock time.
#include "data/TimeDataCom.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "data/DataManager.h"
#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"

using nlohmann::json;

namespace {

// Keeps named timers as a start moment plus a length in seconds; the end is worked out from these
// whenever a timer is asked about, widened to 64 bits because a few minutes in ticks already
// exceed an int. Starting a timer, or finding that it has run out, writes the whole map back as
// JSON. Moments are stored as text with their UTC offset, and reading turns them into the device's
// local time.
DateTime EndOf(const TimeData& timer) { return timer.putTime.AddTicks(std::int64_t{timer.overTime} * TimeSpan::kTicksPerSecond); }

// Reads "+HH:MM" / "-HH:MM" at the end of `text` into seconds east of UTC, removing it.
bool TakeOffset(std::string& text, int& offsetSeconds) {
    if (text.size() < 6) return false;
    const std::size_t at = text.size() - 6;
    const char sign = text[at];
    // The sign must stand after the 'T', so only something following the time of day counts as an
    // offset, not a part of the date.
    if ((sign != '+' && sign != '-') || text[at + 3] != ':' || text.find('T') == std::string::npos || at <= text.find('T'))
        return false;
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1; };
    const int h1 = digit(at + 1), h2 = digit(at + 2), m1 = digit(at + 4), m2 = digit(at + 5);
    if (h1 < 0 || h2 < 0 || m1 < 0 || m2 < 0) return false;
    // "-05:30" gives (5 * 3600 + 30 * 60) * -1 = -19800.
    offsetSeconds = ((h1 * 10 + h2) * 3600 + (m1 * 10 + m2) * 60) * (sign == '-' ? -1 : 1);
    text.resize(at);
    return true;
}

}  // namespace

// A UTC moment gets "Z", a local one its offset, and any other kind no suffix at all.
std::string TimeDataCom::FormatMoment(const DateTime& moment) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", moment.Year(), moment.Month(), moment.Day(),
                  moment.Hour(), moment.Minute(), moment.Second(),
                  static_cast<long long>(moment.Ticks() % TimeSpan::kTicksPerSecond));
    std::string result = text;
    if (moment.Kind() == DateTimeKind::Utc) return result + "Z";
    if (moment.Kind() == DateTimeKind::Local) {
        const std::int64_t offset = (moment - moment.ToUniversalTime()).Ticks() / TimeSpan::kTicksPerMinute;
        const long long minutes = std::llabs(offset);
        // The sign is printed apart from the digits because an offset of -30 minutes has 0 whole
        // hours and would lose it; -330 becomes "-05:30".
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        result += text;
    }
    return result;
}

// `out` is assigned only on success, so a failed call leaves the caller's value as it was.
bool TimeDataCom::TryParseMoment(const std::string& stored, DateTime& out) {
    std::string text = stored;
    int offsetSeconds = 0;
    const bool hasOffset = TakeOffset(text, offsetSeconds);
    DateTime parsed;
    if (!DateTime::TryParse(text, parsed)) return false;
    // An out_of_range thrown while the moment is shifted between zones counts as unreadable text
    // instead of reaching the caller.
    try {
        if (hasOffset) {
            // East of UTC is ahead, so the offset is subtracted: 07:00 at +08:00 is 23:00 UTC of
            // the day before.
            const DateTime utc(parsed.Ticks() - std::int64_t{offsetSeconds} * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
            out = utc.ToLocalTime();
        } else {
            out = parsed.Kind() == DateTimeKind::Utc ? parsed.ToLocalTime() : parsed;
        }
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

TimeDataCom::TimeDataCom() {
    if (SaveDataManager::HasKey(SaveKeys::TimeDataComMap)) {
        try {
            const json stored = json::parse(SaveDataManager::LoadString(SaveKeys::TimeDataComMap, "{}"));
            if (!stored.is_object()) throw std::invalid_argument("not a JSON object");
            for (const auto& [name, entry] : stored.items()) {
                TimeData timer;
                // An entry that is no object, or whose moment does not parse, costs only that
                // timer. A missing member or one of the wrong type throws instead and ends in the
                // catch below.
                if (!entry.is_object() || !TryParseMoment(entry.at("putTime").get<std::string>(), timer.putTime)) {
                    engine::Log::Error("stored timer \"" + name + "\" cannot be read and is dropped");
                    continue;
                }
                timer.overTime = entry.at("overTime").get<int>();
                timer.isOver = entry.at("isOver").get<bool>();
                m_timers[name] = timer;
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("stored \"TimeDataComMap\" cannot be read, the timers start over: ") + e.what());
            // Drops the timers read before the failure as well, so a half-read map is never used.
            m_timers.clear();
        }
    }
    if (DataManager::OldVersionTimeFix) {
        engine::Log::Error("fix");
        for (auto& [name, timer] : m_timers) timer.putTime = CommonMethod::GetElapsedSince(timer.putTime);
    }
}

// Writes every timer, not just the changed one, since they share a single save key.
void TimeDataCom::Save() const {
    json map = json::object();
    for (const auto& [name, timer] : m_timers)
        map[name] = json{{"putTime", FormatMoment(timer.putTime)}, {"overTime", timer.overTime}, {"isOver", timer.isOver}};
    SaveDataManager::SaveString(SaveKeys::TimeDataComMap, map.dump());
}

void TimeDataCom::StartTimer(const std::string& name, int seconds) {
    TimeData& timer = m_timers[name];
    timer.putTime = ClockTime::Now();
    timer.overTime = seconds;
    // Without this a restarted timer would still count as done, because CheckTimerDone trusts the
    // flag before it looks at the clock.
    timer.isOver = false;
    Save();
}

bool TimeDataCom::CheckTimerDone(const std::string& name) {
    auto it = m_timers.find(name);
    // Once set, the flag answers without the clock, so a finished timer stays done even if the
    // clock is moved back, until StartTimer clears it.
    if (it == m_timers.end() || it->second.isOver) return true;
    // The end moment itself already counts as run out.
    if (ClockTime::Now() < EndOf(it->second)) return false;
    it->second.isOver = true;
    Save();
    return true;
}

int TimeDataCom::GetRemainingSeconds(const std::string& name) {
    auto it = m_timers.find(name);
    if (it == m_timers.end()) return 0;
    const DateTime now = ClockTime::Now();
    const DateTime end = EndOf(it->second);
    // With 1.9 seconds left this gives 1, with 0.4 it gives 0 although CheckTimerDone still says
    // false; use that method to decide whether the timer is done.
    if (now < end) return static_cast<int>((end - now).Ticks() / TimeSpan::kTicksPerSecond);
    it->second.isOver = true;
    Save();
    return 0;
}
