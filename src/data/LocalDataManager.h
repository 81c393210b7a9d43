// The local data file beside the save store: an unencrypted map from text keys to values,
// read at start-up and written back at shutdown. No part of the game keeps an entry in it
// yet, so it holds an empty map.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, BeforeAllManagerDestroy, Destroy.
// The file is the JSON text of the map; a file that cannot be read is logged, kept aside as
// "LocalData.cfg.damaged-<n>" and the map starts empty.
class LocalDataManager : public TSingleton<LocalDataManager>,
                         public IManager,
                         public IInit,
                         public IUpdate,
                         public IDestroy,
                         public IOnAllManagerInit,
                         public IBeforeAllManagerDestroy {
    friend class TSingleton<LocalDataManager>;

public:
    static constexpr const char* kFileName = "LocalData.cfg";
    // The file holds a small map of flags and counters; a larger one is damaged.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // Sets the file path (the data folder + "/LocalData.cfg").
    void Init() override;
    // Reads the map from the file when it exists.
    void OnAllManagerInit() override;
    void Update() override {}
    // Writes the map to the file; a failure is logged and ignored.
    void BeforeAllManagerDestroy() override;
    void Destroy() override;

    // The stored value as T; `fallback` when the key is absent; none when the stored value is
    // null. A stored value of another type throws nlohmann::json::type_error.
    template <class T>
    std::optional<T> Get(const std::string& key, T fallback) const {
        if (!m_map || !m_map->contains(key)) return fallback;
        const nlohmann::json& value = (*m_map)[key];
        if (value.is_null()) return std::nullopt;
        return value.get<T>();
    }
    // Sets the entry; with saveNow the file is written at once.
    template <class T>
    void Set(const std::string& key, const T& value, bool saveNow) {
        if (!m_map) m_map = nlohmann::json::object();
        (*m_map)[key] = value;
        if (saveNow) Write();
    }

    const std::filesystem::path& FilePath() const { return m_filePath; }
    // None before start-up and after Destroy.
    const std::optional<nlohmann::json>& Map() const { return m_map; }

private:
    LocalDataManager() = default;
    void Write() const;

    std::filesystem::path m_filePath;
    std::optional<nlohmann::json> m_map;
};
