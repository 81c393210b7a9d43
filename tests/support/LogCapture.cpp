/*
 * Swaps its own sink into the engine log and puts the former one back on destruction. Records are
 * stored under a mutex, and every reader takes the same mutex. While a capture lives, the former
 * sink is not called.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture() {
    m_previous = engine::Log::SetSink([this](const engine::LogRecord& r) {
        std::lock_guard lock(m_mutex);
        m_records.push_back(r);
    });
}

// Captures that overlap must end in reverse order of creation, or an older sink is put back over a
// live one.
LogCapture::~LogCapture() { engine::Log::SetSink(std::move(m_previous)); }

std::vector<engine::LogRecord> LogCapture::records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

// `pred` runs with the mutex held, which is not recursive, so it must neither log nor call back
// into this object.
template <class Pred>
std::size_t LogCapture::CountIf(Pred pred) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& r : m_records) n += pred(r) ? 1 : 0;
    return n;
}

std::size_t LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    return CountIf([&](const engine::LogRecord& r) {
        return r.level == level && (text.empty() || r.message.find(text) != std::string::npos);
    });
}

std::size_t LogCapture::CountContaining(std::string_view text) const {
    return CountIf([&](const engine::LogRecord& r) { return r.message.find(text) != std::string::npos; });
}

std::size_t LogCapture::ProblemCount() const {
    return CountIf([](const engine::LogRecord& r) { return r.level != engine::LogLevel::Info; });
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(m_mutex);
    std::string out;
    for (const auto& r : m_records) {
        out += '[';
        out += engine::ToString(r.level);
        out += "] ";
        out += r.message;
        out += '\n';
    }
    return out;
}
