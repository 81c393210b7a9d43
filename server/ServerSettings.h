// Settings of the local game server: where it listens and stores, the score-report cipher, the
// version gate and the season calendar. Read from flags, with environment variables for the cipher.
#pragma once

#include "server/HttpServer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 9201;
    std::string dbPath = "zorbits-server.sqlite";

    // Score report cipher: exactly 32 and 16 bytes (ASCII in practice). Secrets: never logged.
    std::string key;
    std::string iv;

    // Versions are a × 10000 + b × 100 + c of the app version a.b.c; lower ones are refused.
    int minVersion = 0;
    std::string notice;  // shown to every accepted player when not empty
    std::string refusedNotice = "当前版本过低，请更新到最新版本后再进入游戏";
    std::string appUrl;

    // Seasons follow one another every seasonDays days from seasonStart (Unix seconds; the
    // default is Monday 2024-01-01 00:00 in UTC+8, so days turn at midnight there). The last
    // seasonRestHours of each cycle are a pause in which the finished standings are shown.
    std::int64_t seasonStart = 1704038400;
    int seasonDays = 7;
    int seasonRestHours = 0;
    int groupSize = 30;
    int globalListSize = 100;
    // What one connection may hold: time-outs, size caps, the connection cap. Tests shorten them.
    HttpLimits http;

    // Milliseconds since 1970-01-01 UTC; empty means the system clock. Tests set a fake one.
    std::function<std::int64_t()> clockMs;
    // One line per refused request and per start-up step; empty means silent.
    std::function<void(std::string_view)> log;

    ServerSettings();
    // Empty when usable, else what is wrong (without the secret values).
    std::string Validate() const;
};

struct ParsedArgs {
    std::optional<ServerSettings> settings;  // empty on error or help
    std::string error;
    bool help = false;
};

std::string UsageText();
// Flags override the environment (ZORBITS_SCORE_KEY, ZORBITS_SCORE_IV), which overrides the defaults.
ParsedArgs ParseServerArgs(const std::vector<std::string>& args,
                           const std::function<std::optional<std::string>(const char*)>& getenv);

}  // namespace gameserver
