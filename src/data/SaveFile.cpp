// The save file: sealing, atomic replacement with a backup, and recovery from damaged files.
#include "data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Utf8.h"
#include "engine/runtime/FileAside.h"
#include "engine/runtime/RegularFile.h"
#include "engine/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'Z', 'S', 'A', 'V'};
constexpr std::uint8_t kFormatVersion = 1;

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

// `wanted` on the first try, then "<wanted>-<8 hex digits>": a name beside it that nothing
// holds yet, for callers that create with O_EXCL or link().
fs::path Candidate(const fs::path& wanted, int attempt) {
    if (attempt == 0) return wanted;
    const engine::Bytes tag = engine::SecureRandom::Draw(4);
    std::string hex = "-";
    for (std::uint8_t b : tag) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    fs::path p = wanted;
    p += hex;
    return p;
}

constexpr int kNameAttempts = 8;

// A new file at `wanted`, or at a fresh name beside it when that name is taken: an existing
// entry is never opened, truncated or followed (it may be the only complete copy of the store,
// or a link planted to have another file written over). -1 when none can be created.
int CreateFresh(const fs::path& wanted, fs::path& used) {
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        used = Candidate(wanted, attempt);
        fd = ::open(used.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) break;
    }
    return fd;
}

// Writes `bytes` to a new file beside `wanted` (see CreateFresh) and syncs it. The name used,
// or none with `problem` set and nothing left behind.
std::optional<fs::path> WriteFresh(const fs::path& wanted, const engine::Bytes& bytes, bool sync,
                                   std::string& problem, const std::function<void(std::string_view)>& step) {
    fs::path used;
    const int fd = CreateFresh(wanted, used);
    if (fd < 0) {
        problem = ErrnoText("cannot create", wanted);
        return std::nullopt;
    }
    if (step) step("created");
    bool ok = WriteAll(fd, bytes);
    if (ok && step) step("written");
    ok = ok && (!sync || ::fsync(fd) == 0);
    if (ok && step) step("synced");
    std::string why = ok ? std::string() : ErrnoText("cannot write", used);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText("cannot close", used);
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(used, ec);
        problem = why;
        return std::nullopt;
    }
    return used;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A key or text as a JSON string, escaped as the JSON library escapes it; a text that is not
// UTF-8 cannot be written (nor read back).
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    // The bytes written escaped: controls, the quote and the backslash.
    static constexpr auto kEscaped = [] {
        std::array<bool, 256> escaped{};
        for (int c = 0; c < 0x20; ++c) escaped[c] = true;
        escaped['"'] = escaped['\\'] = true;
        return escaped;
    }();
    std::size_t plain = 0;  // where the stretch not yet appended starts
    unsigned char seen = 0;  // every byte or'ed: its top bit says whether any is not ASCII
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        seen |= c;
        if (!kEscaped[c]) continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    if ((seen & 0x80) && !engine::Utf8::IsValid(text)) throw std::runtime_error("a key or text is not UTF-8");
    out.append(text.data() + plain, text.size() - plain);
    out.push_back('"');
}

// {"entries":{"<key>":{"int":1},"<key>":{"float":0.5},"<key>":{"text":"..."}}}, written
// straight into one string: building the JSON library's tree of the whole store first cost
// several times the sealing and writing of the bytes. `each(f)` calls f(key, value) in the
// store's order, which is the tree's; a float is written by the library, as before.
template <class Each>
std::string TextOf(std::size_t count, Each&& each) {
    std::string out;
    out.reserve(32 + count * 48);
    out += "{\"entries\":{";
    bool first = true;
    char digits[16];
    each([&](std::string_view key, const auto& value) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key);
        if (const int* i = std::get_if<int>(&value)) {
            out += ":{\"int\":";
            out.append(digits, std::to_chars(digits, digits + sizeof digits, *i).ptr);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += ":{\"float\":";
            out += nlohmann::json(*f).dump();
        } else {
            out += ":{\"text\":";
            AppendString(out, std::get<1>(value));
        }
        out.push_back('}');
    });
    out += "}}";
    return out;
}

}  // namespace

SaveFile::Snapshot::Snapshot(const Entries& entries) {
    m_items.reserve(entries.size());
    m_bytes.reserve(entries.size() * 32);
    for (const auto& [key, value] : entries) {
        Item item{m_bytes.size(), key.size(), 0, 0, {0}, Kind::Int};
        m_bytes += key;
        if (const int* i = std::get_if<int>(&value)) {
            item.number.i = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            item.kind = Kind::Float;
            item.number.f = *f;
        } else {
            const std::string& text = std::get<std::string>(value);
            item.kind = Kind::Text;
            item.textAt = m_bytes.size();
            item.textLength = text.size();
            m_bytes += text;
        }
        m_items.push_back(item);
    }
}

std::string SaveFile::Text(const Entries& entries) {
    return TextOf(entries.size(), [&](auto&& f) {
        for (const auto& [key, value] : entries) f(key, value);
    });
}

std::string SaveFile::Text(const Snapshot& entries) {
    return TextOf(entries.size(), [&](auto&& f) { entries.ForEach(f); });
}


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

engine::Bytes SaveFile::Seal(const Entries& entries) { return SealText(Text(entries)); }

engine::Bytes SaveFile::SealText(const std::string& text) {
    if (m_salt.empty()) m_salt = engine::SecureRandom::Draw(kSaltSize);
    const engine::Bytes nonce = engine::SecureRandom::Draw(engine::Aes::kGcmNonceSize);
    engine::Bytes header(kHeaderSize, 0);
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    header[4] = kFormatVersion;
    PutU32(header, 8, kIterations);
    std::copy(m_salt.begin(), m_salt.end(), header.begin() + 12);
    std::copy(nonce.begin(), nonce.end(), header.begin() + 28);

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
    // Only the count this program writes: a damaged header must not buy seconds of key
    // derivation before the tag can tell the file is bad.
    if (iterations != kIterations) return fail("has a damaged header");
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
        if (!fs::exists(fs::symlink_status(file, ec))) return false;
        std::string problem;
        std::optional<Entries> entries;
        try {
            // A directory, a device, an I/O error or a size no store reaches is a damaged file like
            // any other, never an exception that cuts the start short; a huge file is refused
            // before any of it is read.
            if (auto bytes = engine::ReadRegularFile(file, problem, kMaxFileBytes)) entries = Open(*bytes, &problem);
        } catch (const std::exception& e) {
            problem = std::string("cannot be read: ") + e.what();
        }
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
        std::error_code moveError;
        const auto aside = engine::SetAside(file, moveError);
        result.problems.push_back(file.filename().string() + " " + problem +
                                  (aside ? "; kept as " + aside->filename().string()
                                         : "; it could not be moved aside: " + moveError.message()));
        if (aside) result.setAside.push_back(*aside);
        return false;
    };

    if (tryFile(m_path, false)) {
        RemoveStaleTemporaries();
        return result;
    }
    if (tryFile(tempPath(), true)) {
        // The first write of a store died at its rename. Made the main file at once: the next
        // write must find a main file to keep as the backup, and never the only copy at the
        // temporary name it writes.
        if (::rename(tempPath().c_str(), m_path.c_str()) == 0) {
            SyncFolder(m_path.parent_path());
        } else {
            result.problems.push_back(ErrnoText("the interrupted write's complete copy could not be renamed to", m_path));
        }
        return result;
    }
    if (tryFile(backupPath(), false)) {
        // An older copy is progress lost all the same: the player is told, whatever became of
        // the main file.
        if (result.problems.empty()) result.problems.push_back(m_path.filename().string() + " is missing");
        return result;
    }
    result.status = anyFile ? LoadStatus::Unreadable : LoadStatus::NoFile;
    return result;
}

// Temporary files beside a readable main file were cut off before their rename (or left by a
// second writer, which the game's folder lock now keeps out): the main file is what the player
// last saw saved. Those at a fresh name ("<name>.tmp-1a2b3c4d") are found by their pattern.
void SaveFile::RemoveStaleTemporaries() {
    std::error_code ec;
    const std::string name = m_path.filename().string();
    const std::string prefixes[] = {name + ".tmp", name + ".bak.tmp"};
    auto isTemporary = [&](const std::string& file) {
        for (const std::string& prefix : prefixes) {
            if (file == prefix) return true;
            if (file.size() == prefix.size() + 9 && file.starts_with(prefix) && file[prefix.size()] == '-' &&
                file.find_first_not_of("0123456789abcdef", prefix.size() + 1) == std::string::npos)
                return true;
        }
        return false;
    };
    const fs::path folder = m_path.parent_path().empty() ? fs::path(".") : m_path.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporary(it->path().filename().string())) continue;
        std::error_code removeError;
        if (fs::is_regular_file(fs::symlink_status(it->path(), removeError))) fs::remove(it->path(), removeError);
    }
}

bool SaveFile::Write(const Entries& entries, bool sync, std::string* problem) {
    return WriteText([&] { return Text(entries); }, sync, problem);
}

bool SaveFile::Write(const Snapshot& entries, bool sync, std::string* problem) {
    return WriteText([&] { return Text(entries); }, sync, problem);
}

bool SaveFile::WriteText(const std::function<std::string()>& text, bool sync, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    engine::Bytes bytes;
    try {
        bytes = SealText(text());
    } catch (const std::exception& e) {
        return fail(std::string("cannot seal the store: ") + e.what());
    }

    std::error_code ec;
    if (!m_path.parent_path().empty()) fs::create_directories(m_path.parent_path(), ec);
    std::string why;
    const auto temp = WriteFresh(tempPath(), bytes, sync, why, s_stepForTests);
    if (!temp) return fail(why);

    if (fs::exists(m_path, ec)) KeepBackup(sync);
    if (s_stepForTests) s_stepForTests("backed-up");
    if (::rename(temp->c_str(), m_path.c_str()) != 0) {
        why = ErrnoText("cannot replace", m_path);
        fs::remove(*temp, ec);
        return fail(why);
    }
    if (s_stepForTests) s_stepForTests("renamed");
    if (sync) SyncFolder(m_path.parent_path());
    return true;
}

void SaveFile::KeepBackup(bool sync) {
    // The backup is the file being replaced. A hard link keeps the main name in place the
    // whole time; where links are refused, a copy does the same job. The new backup is made
    // beside the old one and renamed over it, so a failed attempt still leaves the old one.
    // A missing backup is a lesser loss than a refused save, so nothing here fails the write.
    const fs::path backup = backupPath();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(backup, ec);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
        // Something else at the backup's name (a folder, say) would stop every backup from
        // now on: it is kept aside, like a damaged file.
        std::error_code moveError;
        if (!engine::SetAside(backup, moveError))
            engine::Log::Warning("SaveFile: " + backup.string() + " is in the way of the backup: " + moveError.message());
    }
    fs::path fresh = backup;
    fresh += ".tmp";
    bool made = false;
    for (int attempt = 0; attempt < kNameAttempts && !made; ++attempt) {
        const fs::path candidate = Candidate(fresh, attempt);
        if (::link(m_path.c_str(), candidate.c_str()) == 0) {
            fresh = candidate;
            made = true;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (!made) {
        std::string problem;
        const auto current = engine::ReadRegularFile(m_path, problem, kMaxFileBytes);
        if (!current) return;
        const auto copy = WriteFresh(fresh, *current, sync, problem, nullptr);
        if (!copy) return;
        fresh = *copy;
    }
    // Where the backup already is the main file (a write cut off after this step), rename
    // leaves both names in place: the spare one goes either way.
    ::rename(fresh.c_str(), backup.c_str());
    fs::remove(fresh, ec);
}
