#include "support/LogCapture.h"

LogCapture::LogCapture() {
    m_previous = engine::Log::SetSink([this](const engine::LogRecord& r) { m_records.push_back(r); });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(m_previous)); }

std::size_t LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    std::size_t n = 0;
    for (const auto& r : m_records)
        if (r.level == level && (text.empty() || r.message.find(text) != std::string::npos)) ++n;
    return n;
}

std::size_t LogCapture::CountContaining(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& r : m_records)
        if (r.message.find(text) != std::string::npos) ++n;
    return n;
}

std::size_t LogCapture::ProblemCount() const {
    std::size_t n = 0;
    for (const auto& r : m_records)
        if (r.level != engine::LogLevel::Info) ++n;
    return n;
}

std::string LogCapture::Dump() const {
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
