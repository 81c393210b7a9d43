/*
 * Reads and appends whole files while refusing anything that is not a regular file. Both paths
 * open without blocking, then check type and size on the open descriptor, so the answers concern
 * the very file being used even if its name is given to another meanwhile. Only then do they loop
 * until all bytes are moved, since one call may move fewer than asked. Failures close the
 * descriptor and leave a reason in the caller's string, which success does not touch.
 */
#include "engine/runtime/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool IsRegularFile(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<Bytes> ReadRegularFile(const std::filesystem::path& file, std::string& problem, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Callers build the message before this body runs, so closing cannot change the errno it
    // quotes.
    auto fail = [&](std::string why) -> std::optional<Bytes> {
        ::close(fd);
        problem = std::move(why);
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("is not a file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        std::uint8_t more[4096];
        // Into the buffer while it has room; past its end only to learn whether the file grew.
        const bool full = done == bytes.size();
        // For a file of 10 bytes that grows to 15 meanwhile, the first read fills the buffer, the
        // next puts 5 bytes in the side array, and a last one returns 0 and ends the loop.
        const ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        if (full) {
            // The limit is tested again because the size checked earlier no longer holds once the
            // file has grown.
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return fail("is larger than " + std::to_string(maxBytes) + " bytes");
            bytes.insert(bytes.end(), more, more + n);
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused zero bytes when the file shrank after its size was taken.
    bytes.resize(done);
    return bytes;
}

bool AppendToRegularFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem,
                         std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader (without one it
    // fails at once).
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        // ENXIO comes from a FIFO without a reader and EISDIR from a folder; both get the same
        // wording as the type check below.
        problem = errno == ENXIO || errno == EISDIR ? "is not a file" : std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        problem = std::move(why);
        return false;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("is not a file");
    if (static_cast<std::uint64_t>(info.st_size) + bytes.size() > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // O_APPEND puts each write at the file's current end, so a continued write needs no seek.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(std::string("cannot be written: ") + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace engine
