#include "engine/runtime/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

// One warning per key and value: the getters run on every request, a bad setting stays bad.
void WarnOnce(std::string_view key, const std::string& value, const std::string& what) {
    std::string id = std::string(key) + '\n' + value;
    if (!Warned().insert(std::move(id)).second) return;
    Log::Warning("settings: " + std::string(key) + " " + what);
}

std::string KeyFromFlag(std::string_view flag) {
    std::string key(flag);
    for (char& c : key)
        if (c == '-') c = '_';
    return key;
}

std::filesystem::path XdgDir(const char* var, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(var); v && *v) return std::filesystem::path(v) / "zorbits";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackUnderHome / "zorbits";
}

}  // namespace

std::map<std::string, std::string, std::less<>>& Settings::Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

std::filesystem::path Settings::DefaultConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path Settings::DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

void Settings::Load(const std::filesystem::path& configDir, int argc, char** argv) {
    auto& values = Values();
    const auto file = configDir / "settings.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            std::ifstream in(file);
            auto json = nlohmann::json::parse(in);
            if (!json.is_object()) throw std::runtime_error("top level is not an object");
            for (auto& [k, v] : json.items()) {
                // Every setting is one value; writing out a nested one could run as deep as
                // the file does.
                if (v.is_structured()) {
                    Log::Warning("settings: " + k + " in " + file.string() +
                                 " is a list or an object, not a single value; ignored");
                    continue;
                }
                values[k] = v.is_string() ? v.get<std::string>() : v.dump();
            }
        } catch (const std::exception& e) {
            Log::Error("settings: " + file.string() + " is unreadable, using defaults (" + e.what() + ")");
        }
    }
    for (const char* key : kKeys)
        if (const char* v = std::getenv(EnvName(key).c_str())) values[key] = v;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            std::string value = argv[i + 1];
            if (value.size() >= 2 && value.substr(0, 2) == "--") continue;
            values[KeyFromFlag(arg.substr(2))] = value;
            ++i;
        }
    }
}

std::optional<std::string> Settings::Get(std::string_view key) {
    auto& values = Values();
    if (auto it = values.find(key); it != values.end()) return it->second;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        const double d = std::stod(*v, &used);
        if (used == v->size() && std::isfinite(d)) return d;
    } catch (...) {
    }
    WarnOnce(key, *v, "is not a number, using the default");
    return fallback;
}

double Settings::GetDoubleIn(std::string_view key, double fallback, double min, double max) {
    const double d = GetDouble(key, fallback);
    if (d >= min && d <= max) return d;
    const double clamped = d < min ? min : max;
    WarnOnce(key, GetString(key, ""), "is out of range, using " + std::to_string(clamped));
    return clamped;
}

int Settings::GetInt(std::string_view key, int fallback) {
    // Doubles hold every int exactly, so the clamp bounds are exact too.
    const double d = GetDoubleIn(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(d);
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    return *v == "1" || *v == "true" || *v == "yes" || *v == "on";
}

void Settings::Set(std::string_view key, std::string value) { Values()[std::string(key)] = std::move(value); }
void Settings::Clear() {
    Values().clear();
    Warned().clear();
}

std::string Settings::EnvName(std::string_view key) {
    std::string name = "ZORBITS_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::filesystem::path Settings::DataDir() {
    if (auto v = Get(kDataDir); v && !v->empty()) return *v;
    return DefaultDataDir();
}

}  // namespace engine
