// Stored settings: typed keys (int, float, string) kept in one small JSON file in the data
// folder, read at start-up and written on Save, pause and quit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One store per Application (its data folder's "prefs.json"). A key holds one type; reading
// it as another type gives the default. A damaged file is logged, set aside as
// "prefs.json.damaged-<n>" (a new name each time, so that nothing is lost), and the store
// starts empty.
class PrefsStore {
public:
    // A stored-settings file is a few hundred bytes; a larger one is damaged (and is not read).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    using Value = std::variant<int, float, std::string>;

    // An empty path keeps the settings in memory only.
    explicit PrefsStore(std::filesystem::path file);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file (temporary file, then rename) when something changed. False (logged)
    // when it cannot be written.
    bool Save();
    const std::filesystem::path& file() const { return m_file; }
    const std::map<std::string, Value, std::less<>>& entries() const { return m_entries; }

private:
    void Load();

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_entries;
    bool m_dirty = false;
};

// The live Application's store, by static calls.
class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
