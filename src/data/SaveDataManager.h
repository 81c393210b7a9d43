// The save store: the one place that holds the game's progress between runs. Typed entries
// held in memory and written whole to the encrypted save file at the flush points only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/LockUtility.h"
#include "core/SaveKeys.h"

namespace engine {
class PrefsStore;
}

// Use (main thread only), with the keys of the one list (core/SaveKeys.h):
//   SaveDataManager::Init();                                // once, by the loading scene
//   int day = SaveDataManager::LoadInt(SaveKeys::day, 1);   // default when absent; writes nothing
//   SaveDataManager::SaveInt(SaveKeys::day, day + 1);       // memory only
//   SaveDataManager::Flush();                      // the file, now: pause, quit, ...
//   SaveDataManager::FlushOffFrame();              // the file, on the writer thread: autosave
// Flush points: the root object's autosave (every 120 s, pause, quit), the end of the one-time
// migration, a new player id the server registered, and a checkpoint after every step the
// player finishes (a level's result, a purchase, an upgrade, a dispatch sent, a reward
// claimed), so that a crash loses at most the level in progress. Nothing else flushes; a
// change reaches the file at the next flush point.
// Both flushes write the store as it stands at the call, and the file only ever moves
// forward: a copy handed to the writer thread that is older than one already written (by a
// later Flush) is dropped. A kill at any moment leaves the last complete copy readable.
// The game's libraries are built with ZORBITS_GAME_LIBRARY and deprecation as an error
// (cmake/Modules.cmake): there, a read or write of the store by a key's text does not build.
#ifdef ZORBITS_GAME_LIBRARY
#define ZORBITS_KEY_TEXT_FOR_TOOLS [[deprecated("the game names its save keys from the list: SaveKeys (core/SaveKeys.h)")]]
#else
#define ZORBITS_KEY_TEXT_FOR_TOOLS
#endif

class SaveDataManager {
public:
    // Settings: engine::Settings::kSavePassPhrase (never logged), else this default. Every build
    // that must read files of an earlier build keeps the same value.
    static constexpr const char* kDefaultPassPhrase = "Zb8rTq3LmW5xKp2NvY7cHd";
    // In engine::Settings::DataDir().
    static constexpr const char* kFileName = "SaveFile.sav";

    // What happened when the file was opened and could not be read.
    struct LoadProblem {
        bool restoredFromBackup = false;           // the progress of the last good file was kept
        std::vector<std::filesystem::path> setAside; // the damaged files, under their new names
        std::string message;                       // for the log and the player
    };

    // Opens the store: loads the save file; when none exists yet, runs the one-time migration
    // of the older stored settings and flushes. A second call does nothing.
    static void Init();
    static bool IsOpen();

    // The game's reads and writes: a key of the list, with the kind the list gives it.
    static int LoadInt(const SaveKeys::IntName& key, int defaultValue);
    static void SaveInt(const SaveKeys::IntName& key, int value);
    static std::string LoadString(const SaveKeys::StringName& key, std::string_view defaultValue);
    static void SaveString(const SaveKeys::StringName& key, std::string value);
    static float LoadFloat(const SaveKeys::FloatName& key, float defaultValue);
    static void SaveFloat(const SaveKeys::FloatName& key, float value);
    static bool HasKey(const SaveKeys::IntName& key);
    static bool HasKey(const SaveKeys::StringName& key);
    static bool HasKey(const SaveKeys::FloatName& key);
    static void DeleteKey(const SaveKeys::IntName& key);
    static void DeleteKey(const SaveKeys::StringName& key);
    static void DeleteKey(const SaveKeys::FloatName& key);

    // The same by a key's text, for tools and tests that read stored files as they are.
    ZORBITS_KEY_TEXT_FOR_TOOLS static int LoadInt(std::string_view key, int defaultValue);
    ZORBITS_KEY_TEXT_FOR_TOOLS static void SaveInt(std::string_view key, int value);
    ZORBITS_KEY_TEXT_FOR_TOOLS static std::string LoadString(std::string_view key, std::string_view defaultValue);
    ZORBITS_KEY_TEXT_FOR_TOOLS static void SaveString(std::string_view key, std::string value);
    // Floats come only from the migration; nothing in the game reads one but tools and tests.
    ZORBITS_KEY_TEXT_FOR_TOOLS static float LoadFloat(std::string_view key, float defaultValue);
    ZORBITS_KEY_TEXT_FOR_TOOLS static void SaveFloat(std::string_view key, float value);
    ZORBITS_KEY_TEXT_FOR_TOOLS static bool HasKey(std::string_view key);
    // Removes the key from the engine's stored settings, then from the store; absent keys are
    // no error.
    ZORBITS_KEY_TEXT_FOR_TOOLS static void DeleteKey(std::string_view key);

    // Writes the in-memory copy to the save file. False (logged, the file left as it was)
    // when the store is not open or the file cannot be written.
    static bool Flush();
    // Copies the store as it stands and returns at once; the writer thread seals, writes and
    // syncs the copy, so the frame does not wait on the disk. A copy handed over while another
    // is still waiting replaces it. A failed write is logged and becomes the same notice as a
    // failed Flush (seen at the next flush or PendingNotice).
    static void FlushOffFrame();
    // A finished step of the player's: FlushOffFrame when the store is open, nothing otherwise
    // (a record used on its own, by a tool or a test, has no file to write).
    static void Checkpoint();
    // Blocks until the writer thread has written every copy handed over. False when the last
    // of them failed.
    static bool WaitForWrites();
    // A copy handed over is still waiting or being written.
    static bool WritesInFlight();

    // Set when the save file existed but could not be read at Init: the UI tells the player.
    static bool HasLoadProblem();
    static const LoadProblem& GetLoadProblem();

    // A save problem the player has to be told of.
    enum class NoticeKind {
        RestoredFromOlderCopy,  // Init loaded an older copy; the damaged files are kept aside
        RestoredFromNewestCopy, // Init loaded the complete copy of the last write, cut off at its end
        NewStoreBesideDamaged,  // Init found no readable copy and started a new store
        FlushFailed             // a flush could not write the file; progress lives in memory
    };
    struct Notice {
        NoticeKind kind = NoticeKind::FlushFailed;
        std::vector<std::filesystem::path> setAside;  // the damaged files, under their new names
    };
    // The oldest notice not yet shown, or none. Each event gives one notice: a failing flush
    // after a failed one adds none until a flush succeeds again.
    static const Notice* PendingNotice();
    // The player has been shown the pending notice.
    static void NoticeShown();

    // Copies one key of the engine's stored settings into the store when it is there with
    // the expected kind.
    static void MigrateIntKey(const SaveKeys::IntName& key);
    static void MigrateStringKey(const SaveKeys::StringName& key);
    static void MigrateFloatKey(const SaveKeys::FloatName& key);
    // Every key of the older version's list, in order.
    static void MigrateOlderSettings();

    // The engine's stored settings the migration reads and DeleteKey clears: by default the
    // running application's; nullptr goes back to that.
    static void SetOlderSettings(engine::PrefsStore* settings);
    static engine::PrefsStore* OlderSettings();

    static std::filesystem::path FilePath();
    static std::size_t KeyCount();

    // Waits for the writer thread, then forgets the in-memory copy and closes the store, as the
    // end of a run does (tests and benchmarks only); the older settings source is removed.
    static void ResetForTests();
    // Flush without the disk syncs (benchmarks only).
    static bool FlushWithoutSync();

    // The locks' view of the store (bound to LockUtility::SaveStore by the start-up wiring).
    class LockStore final : public LockUtility::Store {
    public:
        bool IsOpen() const override;
        bool HasKey(const SaveKeys::StringName& key) const override;
        bool HasKey(const SaveKeys::IntName& key) const override;
        std::string GetString(const SaveKeys::StringName& key) const override;
        void SetString(const SaveKeys::StringName& key, const std::string& value) override;
        void SetInt(const SaveKeys::IntName& key, int value) override;
    };
};
