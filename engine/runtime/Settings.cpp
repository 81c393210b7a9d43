/*
 * Merges the JSON file, the environment and the command line into one process-wide map of strings,
 * where a later source overwrites an earlier one. Values stay text until a getter reads them as a
 * number or a flag. Two side tables, the parsed numbers and the keys already warned about, mirror
 * that map, so every write must drop what they hold: Set does it for one key, Load and Clear for
 * all.
 */
#include "engine/runtime/Settings.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/runtime/RegularFile.h"

namespace engine {
namespace {

// A function-local static is built on first use, so settings can be read while other globals are
// still being constructed. The transparent std::less lets find take a string_view without building
// a string.
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

// One warning per key until the key is set again: the getters run on every frame, a bad
// setting stays bad.
void WarnOnce(std::string_view key, const std::string& what) {
    // The key alone decides, not the text: after a "not a number" warning, an out-of-range one for
    // the same key stays silent.
    if (!Warned().emplace(key).second) return;
    Log::Warning("settings: " + std::string(key) + " " + what);
}

// Numeric settings as parsed, once per value: a getter read every frame must not parse (or
// copy) a value again, and a value may be megabytes long. Nothing for a value that is unset or
// not a number.
std::map<std::string, std::optional<double>, std::less<>>& ParsedNumbers() {
    static std::map<std::string, std::optional<double>, std::less<>> parsed;
    return parsed;
}

// Must run whenever a value changes, or GetDouble would go on returning the number parsed from the
// old text.
void Forget(std::string_view key) {
    if (auto it = ParsedNumbers().find(key); it != ParsedNumbers().end()) ParsedNumbers().erase(it);
    if (auto it = Warned().find(key); it != Warned().end()) Warned().erase(it);
}

// Both spellings reach one key: "notch-height" and "notch_height" each give "notch_height".
std::string KeyFromFlag(std::string_view flag) {
    std::string key(flag);
    for (char& c : key)
        if (c == '-') c = '_';
    return key;
}

std::filesystem::path XdgDir(const char* var, const char* fallbackUnderHome) {
    // An empty variable counts as unset. With no HOME either, the folder is relative to the
    // working directory, such as ./.config/zorbits.
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "zorbits";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "zorbits";
}

// "line L, column C" of the byte at `offset` (0-based) of `text`.
std::string Position(const Bytes& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// A damaged file is logged and ignored. The log says where, never what: the file holds secrets
// (the save's pass phrase), and a parser's message quotes the text it read.
void LoadFile(const std::filesystem::path& file, std::map<std::string, std::string, std::less<>>& values) {
    const std::string name = file.string();
    std::string problem;
    const auto bytes = ReadRegularFile(file, problem);
    if (!bytes) {
        Log::Error("settings: " + name + " " + problem + "; using defaults");
        return;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and Position from 0; the test keeps a 0 from wrapping
        // round when 1 is subtracted.
        Log::Error("settings: " + name + " is not valid JSON at " + Position(*bytes, e.byte > 0 ? e.byte - 1 : 0) +
                   "; using defaults");
        return;
    } catch (const std::exception&) {
        Log::Error("settings: " + name + " is unreadable; using defaults");
        return;
    }
    if (!json.is_object()) {
        Log::Error("settings: " + name + " does not hold an object of settings; using defaults");
        return;
    }
    for (auto& [k, v] : json.items()) {
        // Every setting is one value; writing out a nested one could run as deep as the file does.
        if (v.is_structured()) {
            Log::Warning("settings: " + k + " in " + name +
                         " is a list or an object, not a single value; ignored");
            continue;
        }
        // dump would put quotes round a string, so strings are taken as they are. Other values
        // become their JSON text: true is stored as "true", and null as "null", which counts as
        // set.
        values[k] = v.is_string() ? v.get<std::string>() : v.dump();
    }
}

}  // namespace

std::map<std::string, std::string, std::less<>>& Settings::Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

bool Settings::IsSettingFlag(std::string_view flag) {
    if (flag.size() <= 2 || flag.substr(0, 2) != "--") return false;
    const std::string key = KeyFromFlag(flag.substr(2));
    return std::find(kKeys.begin(), kKeys.end(), std::string_view(key)) != kKeys.end();
}

std::filesystem::path Settings::DefaultConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path Settings::DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

// Values already in the map stay unless one of the sources names their key again.
void Settings::Load(const std::filesystem::path& configDir, int argc, char** argv) {
    auto& values = Values();
    ParsedNumbers().clear();
    Warned().clear();
    const auto file = configDir / "settings.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) LoadFile(file, values);
    // A variable that exists but is empty still overrides the file.
    for (const char* key : kKeys)
        if (const char* v = std::getenv(EnvName(key).c_str())) values[key] = v;
    // The last argument can't be a flag here, as no value follows it. With the default argc of 0
    // the loop never touches argv.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            std::string value = argv[i + 1];
            // A following "--" word is the next flag, not a value, so it gets its own turn. A
            // single dash passes, which lets negative numbers through.
            if (value.size() >= 2 && value.substr(0, 2) == "--") continue;
            // Unlike the environment, flags are not checked against kKeys: an unknown name is
            // stored too.
            values[KeyFromFlag(arg.substr(2))] = value;
            ++i;
        }
    }
}

// Map nodes don't move, so the pointer survives the setting of other keys.
const std::string* Settings::Find(std::string_view key) {
    auto& values = Values();
    auto it = values.find(key);
    return it != values.end() ? &it->second : nullptr;
}

std::optional<std::string> Settings::Get(std::string_view key) {
    if (const std::string* v = Find(key)) return *v;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Find(key);
    return v ? *v : std::string(fallback);
}

// A failed parse or an unset key is cached as an empty optional, so the work is not repeated on
// the next read.
double Settings::GetDouble(std::string_view key, double fallback) {
    auto& parsed = ParsedNumbers();
    auto it = parsed.find(key);
    if (it == parsed.end()) {
        std::optional<double> number;
        if (const std::string* v = Find(key)) {
            try {
                size_t used = 0;
                const double d = std::stod(*v, &used);
                // stod stops at the first character it can't use: "12px" gives 12 with 2 of 4
                // characters used and is refused. It also accepts "inf" and "nan", hence the
                // finite check.
                if (used == v->size() && std::isfinite(d)) number = d;
            } catch (...) {
            }
        }
        it = parsed.emplace(std::string(key), number).first;
    }
    if (it->second) return *it->second;
    // An unset key takes the fallback silently; only a value that is present earns a warning.
    if (Find(key)) WarnOnce(key, "is not a number, using the default");
    return fallback;
}

// The fallback is clamped as well. With a range of 0 to 10, a stored 12 gives 10.
double Settings::GetDoubleIn(std::string_view key, double fallback, double min, double max) {
    const double d = GetDouble(key, fallback);
    if (d >= min && d <= max) return d;
    const double clamped = d < min ? min : max;
    WarnOnce(key, "is out of range, using " + std::to_string(clamped));
    return clamped;
}

int Settings::GetInt(std::string_view key, int fallback) {
    // Doubles hold every int exactly, so the clamp bounds are exact too.
    const double d = GetDoubleIn(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The clamp has to come first, since converting a double beyond int's range is undefined. The
    // fraction is dropped towards zero: -2.9 gives -2.
    return static_cast<int>(d);
}

// The match is exact and case-sensitive: any other stored text, "TRUE" or an empty one included,
// is false even when the fallback is true.
bool Settings::GetBool(std::string_view key, bool fallback) {
    const std::string* v = Find(key);
    if (!v) return fallback;
    return *v == "1" || *v == "true" || *v == "yes" || *v == "on";
}

void Settings::Set(std::string_view key, std::string value) {
    Forget(key);
    Values()[std::string(key)] = std::move(value);
}
void Settings::Clear() {
    Values().clear();
    Warned().clear();
    ParsedNumbers().clear();
}

std::string Settings::EnvName(std::string_view key) {
    std::string name = "ZORBITS_";
    // toupper is undefined for negative values, which a plain char can hold.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::filesystem::path Settings::DataDir() {
    // An empty data_dir counts as unset.
    if (const std::string* v = Find(kDataDir); v && !v->empty()) return *v;
    return DefaultDataDir();
}

}  // namespace engine
