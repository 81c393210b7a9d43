// Engine log: one sink for info, warnings, errors and caught exceptions; tests capture it.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs a caught exception with where it was caught (an object path, a pass name).
    static void Exception(const std::exception& e, std::string_view where = {});
    static void Exception(std::string_view what, std::string_view where = {});

    // Replaces the sink (nullptr restores the default stderr sink). Returns the previous one.
    static Sink SetSink(Sink sink);
    // Lowest level written by the default stderr sink; tests keep it quiet.
    static void SetStderrLevel(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view message);
};

const char* ToString(LogLevel level);

}  // namespace engine
