// LogCapture: collects the engine log while alive, for tests that check what was reported.
// Safe to log into from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Log.h"

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: worker threads (HTTP) may log meanwhile.
    std::vector<engine::LogRecord> records() const;
    // Records at `level` (and holding `text` when given).
    std::size_t Count(engine::LogLevel level, std::string_view text = {}) const;
    // Records of any level holding `text`.
    std::size_t CountContaining(std::string_view text) const;
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
    // Warnings, errors and exceptions.
    std::size_t ProblemCount() const;
    void Clear();
    // Everything captured, one record a line, for failure messages.
    std::string Dump() const;

private:
    template <class Pred>
    std::size_t CountIf(Pred pred) const;

    mutable std::mutex m_mutex;
    std::vector<engine::LogRecord> m_records;
    engine::Log::Sink m_previous;
};
