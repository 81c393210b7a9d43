// One game at a time on a data folder: two would each write the save, the settings and the
// local data over the other's, and leave temporary files that neither knows to be its own.
// The game takes the folder's lock before it reads anything there and holds it while it runs;
// the system releases it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kFileName = "zorbits.lock";

    // The lock of `folder` (made when missing), or nothing with `problem` saying why: another
    // game holds it, or the folder cannot be used.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& problem);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};
