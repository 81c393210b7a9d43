// The save store: in-memory entries, opening and flushing the save file.
#include "data/SaveDataManager.h"

// The store's own file implements the typed functions over the functions by text.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/LockUtility.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/TechniqueData.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace {

// The writer behind FlushOffFrame: one thread at a time, started when a copy is handed over and
// ended when none is waiting. Only the newest copy waits: an older one that never started is
// replaced, since the newer holds everything it held. Every write (this thread's or the main
// thread's) holds `fileLock`, and a copy older than the last one written is dropped, so the
// file never goes back to an earlier state. Kept for the whole process (never destroyed): a
// thread ending at exit must not find its lock gone.
struct Writer {
    std::mutex lock;  // guards everything below but the file
    std::condition_variable changed;
    std::optional<SaveFile::Snapshot> waiting;
    std::uint64_t waitingStamp = 0;
    std::shared_ptr<SaveFile> file;  // of the copy waiting or being written
    bool running = false;
    std::deque<std::string> failures;  // problems of background writes the main thread has not seen
    bool lastSucceeded = true;
    bool unseen = false;  // a background write ended since the main thread last looked

    std::mutex fileLock;          // held for the whole of each write
    std::uint64_t lastWritten = 0;  // stamp of the newest copy on disk; under fileLock
};

Writer& W() {
    static Writer* writer = new Writer;
    return *writer;
}

// Stamps order copies across the two writers: taken on the main thread, in flush order.
std::uint64_t g_nextStamp = 0;

// Writes `entries` unless a newer copy already reached the file. Empty when it was written or
// dropped; else the problem.
template <class Store>
std::optional<std::string> WriteStamped(SaveFile& file, const Store& entries, std::uint64_t stamp, bool sync) {
    Writer& w = W();
    std::lock_guard guard(w.fileLock);
    if (stamp < w.lastWritten) return std::nullopt;
    std::string problem;
    if (!file.Write(entries, sync, &problem)) return problem;
    w.lastWritten = stamp;
    return std::nullopt;
}

void WriterLoop() {
    Writer& w = W();
    std::unique_lock guard(w.lock);
    while (w.waiting) {
        SaveFile::Snapshot entries = std::move(*w.waiting);
        w.waiting.reset();
        const std::uint64_t stamp = w.waitingStamp;
        std::shared_ptr<SaveFile> file = w.file;
        guard.unlock();
        std::optional<std::string> problem;
        try {
            problem = WriteStamped(*file, entries, stamp, true);
        } catch (const std::exception& e) {
            problem = std::string("cannot write the store: ") + e.what();
        }
        guard.lock();
        w.lastSucceeded = !problem;
        w.unseen = true;
        if (problem) w.failures.push_back(std::move(*problem));
        w.changed.notify_all();
    }
    w.running = false;
    w.changed.notify_all();
}

struct State {
    bool open = false;
    bool warnedClosed = false;
    SaveFile::Entries entries;
    std::shared_ptr<SaveFile> file;
    bool hasProblem = false;
    SaveDataManager::LoadProblem problem;
    std::deque<SaveDataManager::Notice> notices;
    bool flushFailing = false;  // the last flush failed and the player was told
    engine::PrefsStore* olderSettings = nullptr;
};

State& S() {
    static State state;
    return state;
}

// The store is opened by the loading scene before anything reads it; a use before that is a
// start-up order fault worth one line in the log, not a crash.
void CheckOpen() {
    State& s = S();
    if (s.open || s.warnedClosed) return;
    s.warnedClosed = true;
    engine::Log::Error("SaveDataManager: the store is used before Init; values live in memory until it opens");
}

template <class T>
const T* Find(std::string_view key) {
    CheckOpen();
    auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (!value) engine::Log::Warning("SaveDataManager: \"" + std::string(key) + "\" holds another kind of value");
    return value;
}

void Store(std::string_view key, SaveFile::Value value) {
    CheckOpen();
    auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) entries.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

std::string PassPhrase() {
    std::string phrase = engine::Settings::GetString(engine::Settings::kSavePassPhrase, SaveDataManager::kDefaultPassPhrase);
    if (phrase.empty()) phrase = SaveDataManager::kDefaultPassPhrase;
    return phrase;
}

// A write that failed: logged, and one notice until a write succeeds again.
void WriteFailed(const std::string& problem) {
    State& s = S();
    engine::Log::Error("SaveDataManager: the save file was not written, progress stays in memory: " + problem);
    if (!s.flushFailing) s.notices.push_back({SaveDataManager::NoticeKind::FlushFailed, {}});
    s.flushFailing = true;
}

// What the writer thread finished since the last look, told on the main thread.
void CollectBackgroundWrites() {
    Writer& w = W();
    std::deque<std::string> failures;
    bool lastSucceeded = false;
    {
        std::lock_guard guard(w.lock);
        if (!w.unseen) return;
        w.unseen = false;
        failures.swap(w.failures);
        lastSucceeded = w.lastSucceeded;
    }
    for (const std::string& problem : failures) WriteFailed(problem);
    if (lastSucceeded) S().flushFailing = false;
}

bool StoreReady() {
    State& s = S();
    if (s.open && s.file) return true;
    // Writing before the file was read would put an empty store over the player's progress.
    engine::Log::Error("SaveDataManager: Flush before Init; nothing written");
    return false;
}

bool FlushImpl(bool sync) {
    if (!StoreReady()) return false;
    State& s = S();
    {
        // A copy still waiting is older than this one; the one being written is let finish,
        // so that no writer thread outlives a flush (the last one runs as the process ends).
        Writer& w = W();
        std::unique_lock guard(w.lock);
        w.waiting.reset();
        w.changed.wait(guard, [&] { return !w.running; });
    }
    const std::uint64_t stamp = ++g_nextStamp;
    std::optional<std::string> problem = WriteStamped(*s.file, s.entries, stamp, sync);
    CollectBackgroundWrites();
    if (!problem) {
        s.flushFailing = false;
        return true;
    }
    WriteFailed(*problem);
    return false;
}

}  // namespace

void SaveDataManager::FlushOffFrame() {
    if (!StoreReady()) return;
    State& s = S();
    CollectBackgroundWrites();
    Writer& w = W();
    // The copy is the store as it stands at this call: what the player did after it waits for
    // the next flush, exactly as when the file is written here.
    SaveFile::Snapshot copy(s.entries);
    std::lock_guard guard(w.lock);
    w.waiting.emplace(std::move(copy));
    w.waitingStamp = ++g_nextStamp;
    w.file = s.file;
    if (!w.running) {
        w.running = true;
        std::thread(WriterLoop).detach();
    }
}

void SaveDataManager::Checkpoint() {
    const State& s = S();
    if (s.open && s.file) FlushOffFrame();
}

bool SaveDataManager::WaitForWrites() {
    Writer& w = W();
    bool succeeded = true;
    {
        std::unique_lock guard(w.lock);
        w.changed.wait(guard, [&] { return !w.running; });
        succeeded = w.lastSucceeded;
    }
    CollectBackgroundWrites();
    return succeeded;
}

bool SaveDataManager::WritesInFlight() {
    Writer& w = W();
    std::lock_guard guard(w.lock);
    return w.running;
}

void SaveDataManager::Init() {
    State& s = S();
    if (s.open) return;
    s.file = std::make_shared<SaveFile>(engine::Settings::DataDir() / kFileName, PassPhrase());
    SaveFile::LoadResult result;
    try {
        result = s.file->Load();
    } catch (const std::exception& e) {
        // Load reports every file problem itself; what escapes is the machine (memory, say).
        // Nothing was moved aside, so no flush may put a new store over the files: the run
        // goes on in memory and the player is told.
        engine::Log::Error(std::string("SaveDataManager: the save file could not be opened: ") + e.what());
        s.file.reset();
        s.open = true;
        s.notices.push_back({NoticeKind::FlushFailed, {}});
        s.flushFailing = true;
        return;
    }
    s.open = true;

    if (!result.problems.empty()) {
        s.hasProblem = true;
        s.problem.setAside = result.setAside;
        s.problem.restoredFromBackup = result.status == SaveFile::LoadStatus::Loaded;
        std::string message = "SaveDataManager: the save file could not be read:";
        for (const std::string& line : result.problems) message += " " + line + ".";
        message += s.problem.restoredFromBackup
                       ? " The progress of " + result.source.filename().string() + " was loaded instead."
                       : " No readable copy is left; starting a new store beside the damaged files.";
        s.problem.message = message;
        engine::Log::Error(message);
        // The player hears of what cost progress or left files aside; a copy that merely could
        // not be renamed shows up at the next flush, if at all.
        if (!s.problem.setAside.empty() || !s.problem.restoredFromBackup || result.source == s.file->backupPath())
            s.notices.push_back({!s.problem.restoredFromBackup            ? NoticeKind::NewStoreBesideDamaged
                                 : result.source == s.file->tempPath() ? NoticeKind::RestoredFromNewestCopy
                                                                       : NoticeKind::RestoredFromOlderCopy,
                                 s.problem.setAside});
    }

    switch (result.status) {
        case SaveFile::LoadStatus::Loaded:
            s.entries = std::move(result.entries);
            break;
        case SaveFile::LoadStatus::Unreadable:
            // Nothing is migrated: older settings were copied when this device's first save
            // was made, and the damaged files keep the progress for whoever can repair them.
            s.entries.clear();
            break;
        case SaveFile::LoadStatus::NoFile:
            MigrateOlderSettings();
            Flush();
            break;
    }
}

bool SaveDataManager::IsOpen() { return S().open; }

int SaveDataManager::LoadInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

void SaveDataManager::SaveInt(std::string_view key, int value) { Store(key, value); }

std::string SaveDataManager::LoadString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void SaveDataManager::SaveString(std::string_view key, std::string value) { Store(key, std::move(value)); }

float SaveDataManager::LoadFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void SaveDataManager::SaveFloat(std::string_view key, float value) { Store(key, value); }

int SaveDataManager::LoadInt(const SaveKeys::IntName& key, int defaultValue) { return LoadInt(key.text(), defaultValue); }
void SaveDataManager::SaveInt(const SaveKeys::IntName& key, int value) { SaveInt(key.text(), value); }
std::string SaveDataManager::LoadString(const SaveKeys::StringName& key, std::string_view defaultValue) {
    return LoadString(key.text(), defaultValue);
}
void SaveDataManager::SaveString(const SaveKeys::StringName& key, std::string value) { SaveString(key.text(), std::move(value)); }
float SaveDataManager::LoadFloat(const SaveKeys::FloatName& key, float defaultValue) { return LoadFloat(key.text(), defaultValue); }
void SaveDataManager::SaveFloat(const SaveKeys::FloatName& key, float value) { SaveFloat(key.text(), value); }
bool SaveDataManager::HasKey(const SaveKeys::IntName& key) { return HasKey(key.text()); }
bool SaveDataManager::HasKey(const SaveKeys::StringName& key) { return HasKey(key.text()); }
bool SaveDataManager::HasKey(const SaveKeys::FloatName& key) { return HasKey(key.text()); }
void SaveDataManager::DeleteKey(const SaveKeys::IntName& key) { DeleteKey(key.text()); }
void SaveDataManager::DeleteKey(const SaveKeys::StringName& key) { DeleteKey(key.text()); }
void SaveDataManager::DeleteKey(const SaveKeys::FloatName& key) { DeleteKey(key.text()); }

bool SaveDataManager::HasKey(std::string_view key) {
    CheckOpen();
    return S().entries.find(key) != S().entries.end();
}

void SaveDataManager::DeleteKey(std::string_view key) {
    CheckOpen();
    if (engine::PrefsStore* older = OlderSettings()) older->DeleteKey(key);
    auto& entries = S().entries;
    auto it = entries.find(key);
    if (it != entries.end()) entries.erase(it);
}

bool SaveDataManager::Flush() { return FlushImpl(true); }
bool SaveDataManager::FlushWithoutSync() { return FlushImpl(false); }

bool SaveDataManager::HasLoadProblem() { return S().hasProblem; }
const SaveDataManager::LoadProblem& SaveDataManager::GetLoadProblem() { return S().problem; }

const SaveDataManager::Notice* SaveDataManager::PendingNotice() {
    CollectBackgroundWrites();
    return S().notices.empty() ? nullptr : &S().notices.front();
}

void SaveDataManager::NoticeShown() {
    if (!S().notices.empty()) S().notices.pop_front();
}

void SaveDataManager::SetOlderSettings(engine::PrefsStore* settings) { S().olderSettings = settings; }

engine::PrefsStore* SaveDataManager::OlderSettings() {
    if (S().olderSettings) return S().olderSettings;
    engine::Application* app = engine::Application::Current();
    return app ? &app->prefs() : nullptr;
}

std::filesystem::path SaveDataManager::FilePath() {
    return S().file ? S().file->path() : engine::Settings::DataDir() / kFileName;
}

std::size_t SaveDataManager::KeyCount() { return S().entries.size(); }

void SaveDataManager::ResetForTests() {
    WaitForWrites();
    {
        Writer& w = W();
        std::lock_guard guard(w.lock);
        w.failures.clear();
        w.lastSucceeded = true;
        w.unseen = false;
        w.file.reset();
    }
    S() = State{};
}

bool SaveDataManager::LockStore::IsOpen() const { return SaveDataManager::IsOpen(); }
bool SaveDataManager::LockStore::HasKey(const SaveKeys::StringName& key) const { return SaveDataManager::HasKey(key); }
bool SaveDataManager::LockStore::HasKey(const SaveKeys::IntName& key) const { return SaveDataManager::HasKey(key); }
std::string SaveDataManager::LockStore::GetString(const SaveKeys::StringName& key) const {
    return SaveDataManager::LoadString(key, "");
}
void SaveDataManager::LockStore::SetString(const SaveKeys::StringName& key, const std::string& value) {
    SaveDataManager::SaveString(key, value);
}
void SaveDataManager::LockStore::SetInt(const SaveKeys::IntName& key, int value) { SaveDataManager::SaveInt(key, value); }
