// The save file on disk: typed entries sealed with AES-256-GCM under a key derived from the
// pass phrase, replaced atomically, the previous file kept as a backup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/crypto/Bytes.h"

// File layout (all integers little-endian):
//   0  "ZSAV"                 magic
//   4  u8  format version (1)
//   5  3 bytes, zero
//   8  u32 PBKDF2 iterations
//  12  16 bytes salt
//  28  12 bytes nonce
//  40  sealed JSON, the last 16 bytes its GCM tag; bytes 0..39 are the associated data
// The JSON: {"entries":{"<key>":{"int":3}|{"text":"..."}|{"float":0.5}}}.
//
// Writing: "<name>.tmp" is created new (never opened when something is already there: then a
// fresh "<name>.tmp-<hex>" is used) and synced, the current file is hard-linked as
// "<name>.bak", then the temporary file is renamed over it. At every moment a complete file
// exists under the main name, or (when the first write died at its rename) under "<name>.tmp",
// which the next load makes the main file.
class SaveFile {
public:
    using Value = std::variant<int, std::string, float>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // The store flattened into one block of bytes and one list, in the store's order: the
    // copy a flush off the frame hands to the writer thread. Taking it costs the calling frame
    // one pass over the store and a few allocations however many keys it holds, where a copy
    // of the map allocated a node, and often a key and a text, for each.
    class Snapshot {
    public:
        using ValueView = std::variant<int, std::string_view, float>;
        explicit Snapshot(const Entries& entries);
        std::size_t size() const { return m_items.size(); }
        // Calls f(key, value) for every entry in the store's order; the views are into the copy.
        template <class F>
        void ForEach(F&& f) const {
            for (const Item& item : m_items) {
                const std::string_view key(m_bytes.data() + item.keyAt, item.keyLength);
                if (item.kind == Kind::Int) f(key, ValueView(item.number.i));
                else if (item.kind == Kind::Float) f(key, ValueView(item.number.f));
                else f(key, ValueView(std::string_view(m_bytes.data() + item.textAt, item.textLength)));
            }
        }

    private:
        enum class Kind : std::uint8_t { Int, Text, Float };
        struct Item {
            std::size_t keyAt, keyLength, textAt, textLength;
            union {
                int i;
                float f;
            } number;
            Kind kind;
        };
        std::string m_bytes;  // every key and text, one after another
        std::vector<Item> m_items;
    };

    static constexpr int kIterations = 10000;
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kHeaderSize = 40;
    // A store of every table at its end is some hundreds of kilobytes; a file far beyond that is
    // damaged (or planted) and is set aside unread.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    enum class LoadStatus {
        NoFile,    // nothing was ever written here
        Loaded,    // from the main file, an interrupted write's complete temporary file, or the backup
        Unreadable // files exist but none could be opened; they were moved aside
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::NoFile;
        Entries entries;
        std::filesystem::path source;                // the file the entries came from
        std::vector<std::filesystem::path> setAside; // damaged files, under their new names
        std::vector<std::string> problems;           // one line per file that could not be read
    };

    SaveFile(std::filesystem::path path, std::string passPhrase);

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path backupPath() const;
    std::filesystem::path tempPath() const;

    // Reads the main file; when it is missing or cannot be opened, the complete temporary file
    // of an interrupted write (renamed to the main name at once), then the backup. A main file
    // or backup that cannot be read (damaged, a folder, an I/O error) is renamed to
    // "<name>.damaged-<n>" (never overwritten); a partial temporary file is removed, and beside
    // a readable main file every temporary file is. The folder has one user (the game holds
    // its lock), so any temporary file found here is stale.
    LoadResult Load();

    // Seals and writes the entries as described above. `sync` false leaves out the disk
    // syncs (benchmarks only). False, with the old file untouched, when anything fails.
    bool Write(const Entries& entries, bool sync = true, std::string* problem = nullptr);
    bool Write(const Snapshot& entries, bool sync = true, std::string* problem = nullptr);

    // The sealed bytes of a store and their reverse, for tests and tools.
    engine::Bytes Seal(const Entries& entries);
    // The text sealed: the entries as JSON. Throws when a key or text is not UTF-8.
    static std::string Text(const Entries& entries);
    static std::string Text(const Snapshot& entries);
    std::optional<Entries> Open(const engine::Bytes& bytes, std::string* problem);

    // Tests only: called between the steps of Write ("created", "written", "synced",
    // "backed-up", "renamed"), so that a test can end the process at each one.
    static inline std::function<void(std::string_view step)> s_stepForTests;

private:
    void RemoveStaleTemporaries();
    bool WriteText(const std::function<std::string()>& text, bool sync, std::string* problem);
    engine::Bytes SealText(const std::string& text);
    void KeepBackup(bool sync);
    const engine::Bytes& KeyFor(const engine::Bytes& salt, std::uint32_t iterations);

    std::filesystem::path m_path;
    std::string m_passPhrase;
    engine::Bytes m_salt;  // of the file last read or written; a new store draws one
    engine::Bytes m_saltOfKey;
    std::uint32_t m_iterationsOfKey = 0;
    engine::Bytes m_key;
};
