// The save file: sealing, atomic replacement with a backup, and recovery from damaged files.
#include "data/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'Z', 'S', 'A', 'V'};
constexpr std::uint8_t kFormatVersion = 1;
constexpr std::uint32_t kMaxIterations = 10'000'000;

void PutU32(engine::Bytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const engine::Bytes& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return v;
}

std::string ErrnoText(const char* what, const fs::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const engine::Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<engine::Bytes> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "<name>.damaged-1", "-2", ...: the first name not taken, so earlier damaged files stay.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

nlohmann::json EntriesToJson(const SaveFile::Entries& entries) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) all[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) all[key] = {{"float", *f}};
        else all[key] = {{"text", std::get<std::string>(value)}};
    }
    return nlohmann::json{{"entries", std::move(all)}};
}

}  // namespace

SaveFile::SaveFile(fs::path path, std::string passPhrase) : m_path(std::move(path)), m_passPhrase(std::move(passPhrase)) {}

fs::path SaveFile::backupPath() const {
    fs::path p = m_path;
    p += ".bak";
    return p;
}

fs::path SaveFile::tempPath() const {
    fs::path p = m_path;
    p += ".tmp";
    return p;
}

const engine::Bytes& SaveFile::KeyFor(const engine::Bytes& salt, std::uint32_t iterations) {
    // Derivation is the slow part of a load; a run reads and writes under one salt.
    if (m_key.empty() || salt != m_saltOfKey || iterations != m_iterationsOfKey) {
        m_key = engine::Pbkdf2::HmacSha256(m_passPhrase, salt, static_cast<int>(iterations), engine::Aes::kKeySize);
        m_saltOfKey = salt;
        m_iterationsOfKey = iterations;
    }
    return m_key;
}

engine::Bytes SaveFile::Seal(const Entries& entries) {
    if (m_salt.empty()) m_salt = engine::SecureRandom::Draw(kSaltSize);
    const engine::Bytes nonce = engine::SecureRandom::Draw(engine::Aes::kGcmNonceSize);
    engine::Bytes header(kHeaderSize, 0);
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    header[4] = kFormatVersion;
    PutU32(header, 8, kIterations);
    std::copy(m_salt.begin(), m_salt.end(), header.begin() + 12);
    std::copy(nonce.begin(), nonce.end(), header.begin() + 28);

    const std::string text = EntriesToJson(entries).dump();
    const engine::Bytes sealed =
        engine::Aes::SealGcm(KeyFor(m_salt, kIterations), nonce, engine::BytesOf(text), header);
    engine::Bytes out = std::move(header);
    out.insert(out.end(), sealed.begin(), sealed.end());
    return out;
}

std::optional<SaveFile::Entries> SaveFile::Open(const engine::Bytes& bytes, std::string* problem) {
    auto fail = [&](std::string why) -> std::optional<Entries> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize + engine::Aes::kGcmTagSize) return fail("is too short (truncated)");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return fail("is not a save file");
    if (bytes[4] != kFormatVersion) return fail("has an unknown format version " + std::to_string(bytes[4]));
    const std::uint32_t iterations = GetU32(bytes, 8);
    if (iterations < 1 || iterations > kMaxIterations) return fail("has a damaged header");
    const engine::Bytes header(bytes.begin(), bytes.begin() + kHeaderSize);
    const engine::Bytes salt(bytes.begin() + 12, bytes.begin() + 28);
    const engine::Bytes nonce(bytes.begin() + 28, bytes.begin() + kHeaderSize);
    const engine::Bytes sealed(bytes.begin() + kHeaderSize, bytes.end());
    auto plain = engine::Aes::OpenGcm(KeyFor(salt, iterations), nonce, sealed, header);
    if (!plain) return fail("cannot be opened with the pass phrase (damaged, or written under another one)");

    nlohmann::json json = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("entries") || !json["entries"].is_object())
        return fail("holds no store");
    Entries entries;
    for (const auto& [key, entry] : json["entries"].items()) {
        // A sealed file is exactly what we wrote; an odd entry means a writer fault, so it is
        // left out alone rather than costing the whole store.
        if (!entry.is_object() || entry.size() != 1) continue;
        const auto first = entry.begin();
        if (first.key() == "int" && first->is_number_integer()) entries.emplace(key, first->get<int>());
        else if (first.key() == "text" && first->is_string()) entries.emplace(key, first->get<std::string>());
        else if (first.key() == "float" && first->is_number()) entries.emplace(key, first->get<float>());
    }
    m_salt = salt;
    return entries;
}

SaveFile::LoadResult SaveFile::Load() {
    LoadResult result;
    std::error_code ec;
    bool anyFile = false;

    auto tryFile = [&](const fs::path& file, bool isTemp) -> bool {
        if (!fs::exists(file, ec)) return false;
        std::string problem;
        std::optional<Entries> entries;
        if (auto bytes = ReadAll(file)) entries = Open(*bytes, &problem);
        else problem = "cannot be read";
        if (entries) {
            result.entries = std::move(*entries);
            result.source = file;
            result.status = LoadStatus::Loaded;
            return true;
        }
        if (isTemp) {
            // Left by a write that was cut off before it finished: expected, not damage.
            fs::remove(file, ec);
            return false;
        }
        anyFile = true;
        const fs::path aside = AsideName(file);
        fs::rename(file, aside, ec);
        result.problems.push_back(file.filename().string() + " " + problem +
                                  (ec ? "; it could not be moved aside: " + ec.message()
                                      : "; kept as " + aside.filename().string()));
        if (!ec) result.setAside.push_back(aside);
        return false;
    };

    if (tryFile(m_path, false) || tryFile(tempPath(), true) || tryFile(backupPath(), false)) return result;
    result.status = anyFile ? LoadStatus::Unreadable : LoadStatus::NoFile;
    return result;
}

bool SaveFile::Write(const Entries& entries, bool sync, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    engine::Bytes bytes;
    try {
        bytes = Seal(entries);
    } catch (const std::exception& e) {
        return fail(std::string("cannot seal the store: ") + e.what());
    }

    std::error_code ec;
    if (!m_path.parent_path().empty()) fs::create_directories(m_path.parent_path(), ec);
    const fs::path temp = tempPath();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(ErrnoText("cannot create", temp));
    bool ok = WriteAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    std::string why = ok ? std::string() : ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText("cannot close", temp);
    }
    if (!ok) {
        fs::remove(temp, ec);
        return fail(why);
    }

    if (fs::exists(m_path, ec)) {
        // The backup is the file being replaced. A hard link keeps the main name in place the
        // whole time; where links are refused, a copy does the same job.
        const fs::path backup = backupPath();
        fs::remove(backup, ec);
        if (::link(m_path.c_str(), backup.c_str()) != 0) {
            fs::path backupTemp = backup;
            backupTemp += ".tmp";
            fs::copy_file(m_path, backupTemp, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(backupTemp, backup, ec);
            // A missing backup is a lesser loss than a refused save: carry on.
        }
    }
    if (::rename(temp.c_str(), m_path.c_str()) != 0) {
        why = ErrnoText("cannot replace", m_path);
        fs::remove(temp, ec);
        return fail(why);
    }
    if (sync) SyncFolder(m_path.parent_path());
    return true;
}
