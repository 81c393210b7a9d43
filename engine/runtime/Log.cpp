#include "engine/runtime/Log.h"

#include "engine/crypto/Utf8.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
Log::Sink g_sink;
LogLevel g_stderrLevel = LogLevel::Info;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& e, std::string_view where) { Exception(std::string_view(e.what()), where); }

void Log::Exception(std::string_view what, std::string_view where) {
    std::string text(what);
    if (!where.empty()) text = std::string(where) + ": " + text;
    Write(LogLevel::Exception, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_stderrLevel = level;
}

void Log::Write(LogLevel level, std::string_view message) {
    // The sink runs outside the lock so that a sink may log (or replace itself) safely.
    Sink sink;
    LogLevel threshold;
    {
        std::lock_guard lock(g_mutex);
        sink = g_sink;
        threshold = g_stderrLevel;
    }
    // Messages quote what came from outside (a server's reply, a setting, a file name): escaped
    // as the server escapes its log, so that none can end a line, forge one or reach a terminal.
    LogRecord record{level, Utf8::EscapeForLog(message)};
    if (sink) {
        sink(record);
        return;
    }
    if (static_cast<int>(level) >= static_cast<int>(threshold))
        std::fprintf(stderr, "[%s] %s\n", ToString(level), record.message.c_str());
}

}  // namespace engine
