// The game's settings: settings.json in the config folder, then environment
// variables ZORBITS_<NAME>, then command-line flags --<name> <value>, each later
// source overriding the earlier. Secrets live here too, so values are never logged.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Known keys. Names are lower_snake in the file, ZORBITS_UPPER_SNAKE in the
    // environment and --lower-kebab on the command line.
    static constexpr const char* kServerUrl = "server_url";
    static constexpr const char* kHttpTimeoutSeconds = "http_timeout_seconds";
    static constexpr const char* kDataDir = "data_dir";
    static constexpr const char* kSavePassPhrase = "save_pass_phrase";
    static constexpr const char* kScoreAesKey = "score_aes_key";
    static constexpr const char* kScoreAesIv = "score_aes_iv";
    static constexpr const char* kAnalyticsUrl = "analytics_url";
    static constexpr const char* kFontPath = "font_path";
    static constexpr const char* kNotchHeight = "notch_height";
    static constexpr const char* kAdProvider = "ad_provider";
    static constexpr const char* kAdLoadSeconds = "ad_load_seconds";
    static constexpr const char* kAdLengthSeconds = "ad_length_seconds";
    static constexpr const char* kLanServerUrl = "lan_server_url";
    static constexpr const char* kStoreAppId = "store_app_id";
    // Every key above: the environment is read for exactly these (ZORBITS_<KEY>).
    static constexpr std::array kKeys = {kServerUrl,     kHttpTimeoutSeconds, kDataDir,         kSavePassPhrase,
                                         kScoreAesKey,   kScoreAesIv,         kAnalyticsUrl,    kFontPath,
                                         kNotchHeight,   kAdProvider,         kAdLoadSeconds,   kAdLengthSeconds,
                                         kLanServerUrl,  kStoreAppId};
    // The longest HTTP time-out taken; longer ones are clamped (with a warning).
    static constexpr double kMaxHttpTimeoutSeconds = 3600.0;

    // Reads the file (a missing or damaged file is logged by line and column and ignored; only a
    // regular file is opened, never waiting on a FIFO or a device; a value that is a list
    // or an object is ignored with a warning), the environment (ZORBITS_<KEY> for every key of
    // kKeys) and the arguments. Arguments that are not --key value pairs are left for the caller.
    static void Load(const std::filesystem::path& configDir, int argc = 0, char** argv = nullptr);
    // A command-line flag ("--server_url", "--notch-height") that names one of kKeys; Load reads
    // its value.
    static bool IsSettingFlag(std::string_view flag);
    // Default config folder: $XDG_CONFIG_HOME/zorbits, else ~/.config/zorbits.
    static std::filesystem::path DefaultConfigDir();
    // Default data folder: $XDG_DATA_HOME/zorbits, else ~/.local/share/zorbits.
    static std::filesystem::path DefaultDataDir();

    static std::optional<std::string> Get(std::string_view key);
    // The stored value itself, without a copy (a value may be megabytes long); null when unset.
    // Valid until the key is set again or the settings are cleared.
    static const std::string* Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback);
    // A value that is not a finite number gives the fallback, with a warning.
    static double GetDouble(std::string_view key, double fallback);
    // The same, clamped to [min, max] with a warning.
    static double GetDoubleIn(std::string_view key, double fallback, double min, double max);
    // Truncated; a value beyond int's range is clamped to it, with a warning.
    static int GetInt(std::string_view key, int fallback);
    static bool GetBool(std::string_view key, bool fallback);
    static void Set(std::string_view key, std::string value);
    static void Clear();

    // The data folder from the settings, or the default.
    static std::filesystem::path DataDir();
    // "ZORBITS_" and the key in capitals.
    static std::string EnvName(std::string_view key);

private:
    static std::map<std::string, std::string, std::less<>>& Values();
};

}  // namespace engine
