// TempDir: a fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <filesystem>
#include <string_view>

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "zorbits-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes a file below the folder (parent folders made as needed); returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view contents) const;

private:
    std::filesystem::path m_path;
};
