// What can stand at a file's name besides a file: a FIFO (opening it to read waits for a
// writer), a folder, a file of a gigabyte (sparse, so it costs no disk) and a link to an
// endless device. Each with the words the game's log gives for it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

struct OddFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* logged;  // how ReadRegularFile and AppendToRegularFile put it
};

inline const OddFile kOddFiles[] = {
    {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); }, "is not a file"},
    {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inside"); },
     "is not a file"},
    {"a gigabyte",
     [](const std::filesystem::path& f) {
         std::ofstream(f) << "{";
         std::filesystem::resize_file(f, std::uintmax_t{1} << 30);
     },
     "is larger than"},
    {"a link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
     "is not a file"},
};
