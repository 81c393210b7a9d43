/*
 * Builds the server's settings from command-line arguments and two environment variables. Later
 * values overwrite earlier ones in one working copy, so a repeated flag keeps its last value. That
 * copy reaches the result only once the whole set has passed Validate; otherwise the result
 * carries a message or, for help, just a mark.
 */
#include "server/ServerSettings.h"

#include "server/ServerProtocol.h"

#include <charconv>
#include <limits>

namespace gameserver {
namespace {

template <typename T>
bool ParseInt(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests matter: ec catches text that is no number or too large for T, and the end check
    // catches trailing text, so 80x is refused although from_chars reads 80.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ServerSettings::ServerSettings() : key(kDefaultScoreKey), iv(kDefaultScoreIv) {}

std::string ServerSettings::Validate() const {
    if (port < 0 || port > 65535) return "--port must be 0..65535";
    if (dbPath.empty()) return "--db must name a file";
    if (key.size() != 32) return "the score key must be 32 bytes, got " + std::to_string(key.size());
    if (iv.size() != 16) return "the score iv must be 16 bytes, got " + std::to_string(iv.size());
    if (minVersion < 0) return "--min-version must be 0 or more";
    if (seasonDays < 1 || seasonDays > 365) return "--season-days must be 1..365";
    // seasonDays was bounded just above, so the product is at most 8760; with 7 days, 167 rest
    // hours pass and 168 fail.
    if (seasonRestHours < 0 || seasonRestHours >= seasonDays * 24) return "--season-rest-hours must leave play time";
    if (groupSize < 1 || groupSize > 1000) return "--group-size must be 1..1000";
    if (globalListSize < 1 || globalListSize > 10000) return "the global list size must be 1..10000";
    if (auto problem = http.Validate(); !problem.empty()) return problem;
    return {};
}

std::string UsageText() {
    return "usage: zorbits-server [--port 9201] [--host 127.0.0.1] [--db PATH]\n"
           "                      [--key KEY32] [--iv IV16] [--min-version N]\n"
           "                      [--notice TEXT] [--refused-notice TEXT] [--app-url URL]\n"
           "                      [--season-start UNIX_SECONDS] [--season-days N] [--season-rest-hours N]\n"
           "                      [--group-size N]\n"
           "The score report key and iv may also come from ZORBITS_SCORE_KEY and ZORBITS_SCORE_IV,\n"
           "which keeps them out of the process list.\n";
}

ParsedArgs ParseServerArgs(const std::vector<std::string>& args,
                           const std::function<std::optional<std::string>(const char*)>& getenv) {
    ParsedArgs result;
    ServerSettings s;
    if (getenv) {
        if (auto v = getenv("ZORBITS_SCORE_KEY")) s.key = *v;
        if (auto v = getenv("ZORBITS_SCORE_IV")) s.iv = *v;
    }

    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Splits at the first equals sign only, so --notice=a=b gives the value a=b, and --notice=
        // gives an empty value without consuming the next argument.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Help wins over whatever follows it, but an error in an earlier argument has already
        // returned.
        if (flag == "--help" || flag == "-h") {
            result.help = true;
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) return fail(flag + " needs a value");
            // The next argument is taken whatever it looks like, and the increment keeps the loop
            // from reading it again as a flag.
            value = args[++i];
        }
        const std::string& v = *value;
        bool ok = true;
        if (flag == "--host") s.host = v;
        else if (flag == "--port") ok = ParseInt(v, s.port);
        else if (flag == "--db") s.dbPath = v;
        else if (flag == "--key") s.key = v;
        else if (flag == "--iv") s.iv = v;
        else if (flag == "--min-version") ok = ParseInt(v, s.minVersion);
        else if (flag == "--notice") s.notice = v;
        else if (flag == "--refused-notice") s.refusedNotice = v;
        else if (flag == "--app-url") s.appUrl = v;
        else if (flag == "--season-start") ok = ParseInt(v, s.seasonStart);
        else if (flag == "--season-days") ok = ParseInt(v, s.seasonDays);
        else if (flag == "--season-rest-hours") ok = ParseInt(v, s.seasonRestHours);
        else if (flag == "--group-size") ok = ParseInt(v, s.groupSize);
        else return fail("unknown option " + flag);
        // The cipher values are secrets: an error names the flag, never the value.
        if (!ok) return fail(flag + " needs a whole number");
    }
    // Checked after the loop because limits depend on each other: --season-rest-hours 200 may come
    // before the --season-days 10 that makes room for it.
    if (auto problem = s.Validate(); !problem.empty()) return fail(problem);
    result.settings = std::move(s);
    return result;
}

}  // namespace gameserver
