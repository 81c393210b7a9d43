// What a crash would leave: the save file as it stands once the copies handed to the writer
// thread have landed, read as the next start reads it; and a watch on the threads that write
// it, so that a test can tell a step written off the frame from one written on it.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/SaveDataManager.h"
#include "data/SaveFile.h"
#include "engine/runtime/Settings.h"

namespace SaveOnDisk {

// The entries the save file holds now (none when it cannot be read).
inline SaveFile::Entries Entries() {
    SaveDataManager::WaitForWrites();
    SaveFile file(SaveDataManager::FilePath(),
                  engine::Settings::GetString(engine::Settings::kSavePassPhrase, SaveDataManager::kDefaultPassPhrase));
    return file.Load().entries;
}

// The text stored under `key` in the file, or "<absent>".
inline std::string Text(std::string_view key) {
    const SaveFile::Entries entries = Entries();
    auto it = entries.find(key);
    const std::string* text = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : "<absent>";
}

// The threads that finished a write of the save file while the watch lived.
class WriteWatch {
public:
    WriteWatch() {
        SaveFile::s_stepForTests = [this](std::string_view step) {
            if (step != "renamed") return;
            std::lock_guard guard(m_lock);
            m_threads.push_back(std::this_thread::get_id());
        };
    }
    ~WriteWatch() {
        SaveDataManager::WaitForWrites();
        SaveFile::s_stepForTests = nullptr;
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // Writes finished so far (waiting for those handed over).
    int Writes() {
        SaveDataManager::WaitForWrites();
        std::lock_guard guard(m_lock);
        return static_cast<int>(m_threads.size());
    }
    // Some write ran on the calling thread: the frame waited on the disk.
    bool WroteOnThisThread() {
        SaveDataManager::WaitForWrites();
        std::lock_guard guard(m_lock);
        for (const std::thread::id& id : m_threads)
            if (id == std::this_thread::get_id()) return true;
        return false;
    }

private:
    std::mutex m_lock;
    std::vector<std::thread::id> m_threads;
};

}  // namespace SaveOnDisk
