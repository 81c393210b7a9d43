// The save store: in-memory entries, opening and flushing the save file.
#include "data/SaveDataManager.h"

#include <deque>
#include <exception>
#include <memory>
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

struct State {
    bool open = false;
    bool warnedClosed = false;
    SaveFile::Entries entries;
    std::unique_ptr<SaveFile> file;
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

bool FlushImpl(bool sync) {
    State& s = S();
    if (!s.open || !s.file) {
        // Writing before the file was read would put an empty store over the player's progress.
        engine::Log::Error("SaveDataManager: Flush before Init; nothing written");
        return false;
    }
    std::string problem;
    if (s.file->Write(s.entries, sync, &problem)) {
        s.flushFailing = false;
        return true;
    }
    engine::Log::Error("SaveDataManager: the save file was not written, progress stays in memory: " + problem);
    if (!s.flushFailing) s.notices.push_back({SaveDataManager::NoticeKind::FlushFailed, {}});
    s.flushFailing = true;
    return false;
}

}  // namespace

void SaveDataManager::Init() {
    State& s = S();
    if (s.open) return;
    s.file = std::make_unique<SaveFile>(engine::Settings::DataDir() / kFileName, PassPhrase());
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
            s.notices.push_back({s.problem.restoredFromBackup ? NoticeKind::RestoredFromOlderCopy
                                                              : NoticeKind::NewStoreBesideDamaged,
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
    S() = State{};
}

bool SaveDataManager::LockStore::IsOpen() const { return SaveDataManager::IsOpen(); }
bool SaveDataManager::LockStore::HasKey(const std::string& key) const { return SaveDataManager::HasKey(key); }
std::string SaveDataManager::LockStore::GetString(const std::string& key) const {
    return SaveDataManager::LoadString(key, "");
}
void SaveDataManager::LockStore::SetString(const std::string& key, const std::string& value) {
    SaveDataManager::SaveString(key, value);
}
void SaveDataManager::LockStore::SetInt(const std::string& key, int value) { SaveDataManager::SaveInt(key, value); }
