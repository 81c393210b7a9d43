/*
 * Holds a data folder for one process through an exclusive flock on a file inside it. Take makes
 * the folder, opens the lock file, checks that it is a regular file and asks for the lock without
 * waiting; a failure at the open or later fills problem and returns null. On success the
 * descriptor belongs to the returned object, whose destructor closes it and so gives up the lock.
 */
#include "data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // O_NONBLOCK: a FIFO planted at the name is refused below, not waited on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = "the data folder " + folder.string() + " cannot be used: " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "the data folder " + folder.string() + " cannot be used: " + file.filename().string() + " is not a file";
        return nullptr;
    }
    int rc;
    // A signal can interrupt the call before it is decided, so only EINTR is tried again.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const bool held = errno == EWOULDBLOCK;
        problem = held ? "the data folder " + folder.string() + " is in use by another game"
                       : "the data folder " + folder.string() + " cannot be locked: " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(m_fd);
}
