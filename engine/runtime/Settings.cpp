#include "engine/runtime/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

std::string EnvName(std::string_view key) {
    std::string name = "ZORBITS_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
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
            for (auto& [k, v] : json.items())
                values[k] = v.is_string() ? v.get<std::string>() : v.dump();
        } catch (const std::exception& e) {
            Log::Error("settings: " + file.string() + " is unreadable, using defaults (" + e.what() + ")");
        }
    }
    // The environment may name any key already known plus the well-known ones.
    for (const char* key : {kServerUrl, kHttpTimeoutSeconds, kDataDir, kSavePassPhrase, kScoreAesKey, kScoreAesIv,
                            kAnalyticsUrl, kFontPath})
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
        double d = std::stod(*v, &used);
        return used == v->size() ? d : fallback;
    } catch (...) {
        Log::Warning("settings: " + std::string(key) + " is not a number, using the default");
        return fallback;
    }
}

int Settings::GetInt(std::string_view key, int fallback) {
    double d = GetDouble(key, fallback);
    return static_cast<int>(d);
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    return *v == "1" || *v == "true" || *v == "yes" || *v == "on";
}

void Settings::Set(std::string_view key, std::string value) { Values()[std::string(key)] = std::move(value); }
void Settings::Clear() { Values().clear(); }

std::filesystem::path Settings::DataDir() {
    if (auto v = Get(kDataDir); v && !v->empty()) return *v;
    return DefaultDataDir();
}

}  // namespace engine
