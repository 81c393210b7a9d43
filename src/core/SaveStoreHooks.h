// What the root object needs of the save store, reached through hooks so that the core does
// not depend on the player-data subsystem; the save store installs them when it starts.
#pragma once

#include <functional>
#include <string>

struct SaveStoreHooks {
    // Writes the store's cached contents to the save file (SaveDataManager.Flush).
    static inline std::function<void()> Flush;
    // The same, written on the store's writer thread (SaveDataManager.FlushOffFrame).
    static inline std::function<void()> FlushOffFrame;
    // Stores an integer under a save key (SaveDataManager.SaveInt).
    static inline std::function<void(const std::string& key, int value)> SaveInt;
};
