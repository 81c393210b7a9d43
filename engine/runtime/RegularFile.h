// Files the game reads at start (settings, the save, a font) must be plain files: a FIFO or a
// device at such a name would hang the start before its first frame, a folder or an endless
// device would blank it. They are opened without blocking and refused unless regular.
#pragma once

#include "engine/crypto/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether `file` is a regular file (following links), found without opening it for reading.
bool IsRegularFile(const std::filesystem::path& file);

// The bytes of `file`, read in one allocation of its size. Nothing, with `problem` saying why
// ("is not a file", "is larger than N bytes", "cannot be read: ..."), when it is not a regular
// file, is larger than `maxBytes` (checked before anything is read) or cannot be read.
std::optional<Bytes> ReadRegularFile(const std::filesystem::path& file, std::string& problem,
                                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Appends `bytes` to `file` (made when missing), which must be a regular file (following links)
// no larger than `maxBytes` after the append. False, with `problem` saying why, when it is not,
// or cannot be written; nothing is written then. Never waits: a FIFO is refused, not opened.
bool AppendToRegularFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem,
                         std::size_t maxBytes);

}  // namespace engine
