#include "core/LockUtility.h"

#include <limits>
#include <map>
#include <unordered_set>
#include <utility>

#include "core/ClockTime.h"
#include "engine/runtime/Log.h"

namespace {

// The run-only store used until the save store installs itself.
LockUtility::Store MemoryStore() {
    static std::map<std::string, std::string> texts;
    return LockUtility::Store{
        [](const std::string& key) { return texts.count(key) != 0; },
        [](const std::string& key) {
            auto it = texts.find(key);
            return it == texts.end() ? std::string() : it->second;
        },
        [](const std::string& key, const std::string& value) { texts[key] = value; },
        [](const std::string& key, int value) { texts[key] = std::to_string(value); },
    };
}

LockUtility::Store& CurrentStore() {
    static LockUtility::Store store = MemoryStore();
    return store;
}

std::unordered_set<std::string>& ExecutedThisRun() {
    static std::unordered_set<std::string> names;
    return names;
}

}  // namespace

void LockUtility::SetStore(Store store) {
    if (!store.HasKey || !store.GetString || !store.SetString || !store.SetInt) store = MemoryStore();
    CurrentStore() = std::move(store);
}

bool LockUtility::PerformOncePerDay(const std::string& lockName, const DateTime& resetTime,
                                    const std::function<void()>& action) {
    Store& store = CurrentStore();
    const std::string key = "LockToday" + lockName;
    const TimeSpan reset(resetTime.Hour(), resetTime.Minute(), 0);
    const DateTime now = ClockTime::Now();
    if (store.HasKey(key)) {
        const std::string text = store.GetString(key);
        DateTime stored;
        // The text is written in one fixed form, so a change of the device's language cannot
        // make it unreadable. Should it still be damaged, the lock opens rather than staying
        // shut for good, and is rewritten below.
        if (DateTime::TryParse(text, stored)) {
            if (now < stored.Date() + reset) return false;
        } else {
            engine::Log::Warning("LockUtility: unreadable " + key + " \"" + text + "\", lock opened");
        }
    }
    if (action) action();
    // The next reset moment after now. Before today's reset hour that is today's reset, so a
    // call in the small hours does not cost the player the day that starts at the reset.
    DateTime next = now.Date() + reset;
    if (next <= now) next = next.AddDays(1);
    store.SetString(key, next.ToString());
    return true;
}

bool LockUtility::PerformOncePerExecution(const std::string& lockName, const std::function<void()>& action) {
    auto& names = ExecutedThisRun();
    if (names.count(lockName)) return false;
    if (action) action();
    names.insert(lockName);
    return true;
}

bool LockUtility::PerformOnceEver(const std::string& lockName, const std::function<void()>& action) {
    Store& store = CurrentStore();
    const std::string key = "LockPermanent" + lockName;
    if (store.HasKey(key)) return false;
    if (action) action();
    store.SetInt(key, 1);
    return true;
}

const BigInteger& LockUtility::LongLimit() {
    static const BigInteger limit(std::numeric_limits<std::int64_t>::max());
    return limit;
}

std::int64_t LockUtility::ToLong(const BigInteger& value) {
    std::int64_t out = 0;
    if (value.TryToInt64(out)) return out;
    // Beyond the range, the nearest end; a negative amount must never come out as a huge
    // positive one.
    return value.IsNegative() ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

void LockUtility::ResetExecutionLocks() { ExecutedThisRun().clear(); }
