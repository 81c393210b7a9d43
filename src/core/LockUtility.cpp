#include "core/LockUtility.h"

#include <limits>
#include <map>
#include <unordered_set>
#include <utility>

#include "core/ClockTime.h"
#include "engine/runtime/Log.h"

namespace {

// The run-only store used while the save store is closed.
class MemoryStore final : public LockUtility::Store {
public:
    bool IsOpen() const override { return true; }
    bool HasKey(const SaveKeys::StringName& key) const override { return m_texts.count(std::string(key.text())) != 0; }
    bool HasKey(const SaveKeys::IntName& key) const override { return m_texts.count(std::string(key.text())) != 0; }
    std::string GetString(const SaveKeys::StringName& key) const override {
        auto it = m_texts.find(std::string(key.text()));
        return it == m_texts.end() ? std::string() : it->second;
    }
    void SetString(const SaveKeys::StringName& key, const std::string& value) override {
        m_texts[std::string(key.text())] = value;
    }
    void SetInt(const SaveKeys::IntName& key, int value) override { m_texts[std::string(key.text())] = std::to_string(value); }

private:
    std::map<std::string, std::string> m_texts;
};

MemoryStore& MemoryLocks() {
    static MemoryStore memory;
    return memory;
}

LockUtility::Store& CurrentStore() {
    LockUtility::Store& saved = LockUtility::SaveStore.Get();
    return saved.IsOpen() ? saved : MemoryLocks();
}

std::unordered_set<std::string>& ExecutedThisRun() {
    static std::unordered_set<std::string> names;
    return names;
}

}  // namespace

bool LockUtility::PerformOncePerDay(const std::string& lockName, const DateTime& resetTime,
                                    const std::function<void()>& action) {
    Store& store = CurrentStore();
    const SaveKeys::StringName key = SaveKeys::LockToday(lockName);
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
            engine::Log::Warning("LockUtility: unreadable " + std::string(key.text()) + " \"" + text + "\", lock opened");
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
    const SaveKeys::IntName key = SaveKeys::LockPermanent(lockName);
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

void LockUtility::ResetExecutionLocks() {
    ExecutedThisRun().clear();
    MemoryLocks() = MemoryStore{};
}
