// Captures the engine log for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Log.h"

class LogCapture {
public:
    LogCapture() {
        m_previous = engine::Log::SetSink([this](const engine::LogRecord& r) { records.push_back(r); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at the given level that contain `text`.
    int Count(engine::LogLevel level, const std::string& text = {}) const {
        int n = 0;
        for (const auto& r : records)
            if (r.level == level && r.message.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<engine::LogRecord> records;

private:
    engine::Log::Sink m_previous;
};
