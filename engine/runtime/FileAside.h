// Damaged files are never deleted or written over: they are moved aside under a name no other
// file holds, so that what is left in them can still be recovered by hand.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

// "<file>.damaged-1", "-2", ...: the first of these names not taken.
std::filesystem::path AsideName(const std::filesystem::path& file);

// Renames the file (or folder) to its AsideName, never over an existing entry. The new name,
// or none with `error` set.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
