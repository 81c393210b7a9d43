// LogCapture: collects the engine log while alive, for tests that check what was reported.
#pragma once

#include <cstddef>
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

    const std::vector<engine::LogRecord>& records() const { return m_records; }
    // Records at `level` (and holding `text` when given).
    std::size_t Count(engine::LogLevel level, std::string_view text = {}) const;
    // Records of any level holding `text`.
    std::size_t CountContaining(std::string_view text) const;
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
    // Warnings, errors and exceptions.
    std::size_t ProblemCount() const;
    void Clear() { m_records.clear(); }
    // Everything captured, one record a line, for failure messages.
    std::string Dump() const;

private:
    std::vector<engine::LogRecord> m_records;
    engine::Log::Sink m_previous;
};
