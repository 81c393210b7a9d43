#include "engine/runtime/FileAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <string>

namespace engine {
namespace fs = std::filesystem;

fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

std::optional<fs::path> SetAside(const fs::path& file, std::error_code& error) {
    error.clear();
    // A name taken between the look-up and the rename is tried again, so that an earlier
    // kept copy is never replaced.
    for (int tries = 0; tries < 100; ++tries) {
        const fs::path aside = AsideName(file);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: the look-up above is the guard.
            fs::rename(file, aside, error);
            if (error) return std::nullopt;
            return aside;
        }
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace engine
