#include "engine/assets/IconSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

constexpr const char* kInstalledFile = "third_party/icons/node_modules/@iconify-json/fluent-emoji-flat/icons.json";

struct Icon {
    std::string body;  // the SVG elements inside the icon's view box
    float left = 0, top = 0, width = 32, height = 32;
};

using Icons = std::map<std::string, Icon, std::less<>>;

// What a read of the set found, with the lines it has to log (logged on the main thread).
struct Found {
    std::optional<std::filesystem::path> file;
    Icons icons;
    std::vector<std::pair<LogLevel, std::string>> logs;
};

struct Store {
    bool searchPathsSet = false;
    std::vector<std::filesystem::path> searchPaths;
    bool opened = false;  // Open has run (found or not)
    std::optional<std::filesystem::path> file;
    std::set<std::string> wanted;  // the names asked for so far
    Icons icons;
    std::future<Found> reading;  // a read started by OpenInBackground, not taken yet
};

Store& TheStore() {
    static Store store;
    return store;
}

// A small scanner over the set's JSON text: the set is some 9 MB of SVG bodies of which the
// game names a few dozen, so values are skipped by their brackets and only the wanted ones
// are handed to the JSON parser. Throws on a text that is not JSON of the expected shape.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_t(text) {}

    void Expect(char c) {
        Space();
        if (m_i >= m_t.size() || m_t[m_i] != c) throw std::runtime_error(std::string("expected '") + c + "' at byte " + std::to_string(m_i));
        ++m_i;
    }
    // After a member: true at the next member's key, false at the object's end ('}' read).
    bool NextMember(bool first) {
        Space();
        if (m_i < m_t.size() && m_t[m_i] == '}') {
            ++m_i;
            return false;
        }
        if (!first) Expect(',');
        return true;
    }
    // A key without escapes (names of the set have none) and its colon.
    std::string_view Key() {
        Space();
        const std::size_t start = m_i;
        SkipString();
        const std::string_view key = m_t.substr(start + 1, m_i - start - 2);
        Expect(':');
        return key;
    }
    // The text of the next value, skipped.
    std::string_view Value() {
        Space();
        const std::size_t start = m_i;
        if (m_i >= m_t.size()) throw std::runtime_error("the text ends early");
        if (m_t[m_i] == '"') {
            SkipString();
        } else if (m_t[m_i] == '{' || m_t[m_i] == '[') {
            int depth = 0;
            do {
                const char c = m_t[m_i];
                if (c == '"') {
                    SkipString();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                else if (c == '}' || c == ']') --depth;
                ++m_i;
            } while (depth > 0 && m_i < m_t.size());
            if (depth > 0) throw std::runtime_error("the text ends inside a value");
        } else {
            while (m_i < m_t.size() && m_t[m_i] != ',' && m_t[m_i] != '}' && m_t[m_i] != ']') ++m_i;
        }
        return m_t.substr(start, m_i - start);
    }

private:
    void Space() {
        while (m_i < m_t.size() && (m_t[m_i] == ' ' || m_t[m_i] == '\n' || m_t[m_i] == '\r' || m_t[m_i] == '\t')) ++m_i;
    }
    // The set's strings are long SVG bodies and skipping them was most of a launch's wait for
    // the set: the next quote is found by memchr, and it ends the string unless an odd number
    // of backslashes stands right before it.
    void SkipString() {
        if (m_i >= m_t.size() || m_t[m_i] != '"') throw std::runtime_error("expected a string at byte " + std::to_string(m_i));
        const std::size_t first = ++m_i;
        for (;;) {
            const void* quote = std::memchr(m_t.data() + m_i, '"', m_t.size() - m_i);
            if (!quote) throw std::runtime_error("the text ends inside a string");
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(quote) - m_t.data());
            std::size_t slashes = 0;
            while (at - slashes > first && m_t[at - slashes - 1] == '\\') ++slashes;
            m_i = at + 1;
            if (slashes % 2 == 0) return;
        }
    }

    std::string_view m_t;
    std::size_t m_i = 0;
};

// Reads the wanted icons of an Iconify JSON text (its "icons", and "aliases" of icons read).
bool Read(std::string_view text, const std::set<std::string>& wanted, Icons& out) {
    Scanner scan(text);
    float width = 32, height = 32;
    bool hasIcons = false;
    std::map<std::string, nlohmann::json> icons, aliases;
    scan.Expect('{');
    for (bool first = true; scan.NextMember(first); first = false) {
        const std::string_view key = scan.Key();
        if (key == "icons" || key == "aliases") {
            hasIcons |= key == "icons";
            auto& into = key == "icons" ? icons : aliases;
            scan.Expect('{');
            for (bool firstIcon = true; scan.NextMember(firstIcon); firstIcon = false) {
                const std::string name(scan.Key());
                const std::string_view value = scan.Value();
                if (wanted.count(name)) into[name] = nlohmann::json::parse(value);
            }
        } else {
            const std::string_view value = scan.Value();
            if (key == "width") width = nlohmann::json::parse(value).get<float>();
            else if (key == "height") height = nlohmann::json::parse(value).get<float>();
        }
    }
    const auto read = [](const nlohmann::json& entry, Icon icon) {
        if (auto b = entry.find("body"); b != entry.end()) icon.body = b->get<std::string>();
        icon.left = entry.value("left", icon.left);
        icon.top = entry.value("top", icon.top);
        icon.width = entry.value("width", icon.width);
        icon.height = entry.value("height", icon.height);
        // A mirrored alias ("backhand-index-pointing-right" is the left one flipped) draws its
        // parent's body mirrored within the same box.
        const bool hFlip = entry.value("hFlip", false), vFlip = entry.value("vFlip", false);
        if (hFlip || vFlip) {
            const float tx = hFlip ? 2 * icon.left + icon.width : 0.0f, ty = vFlip ? 2 * icon.top + icon.height : 0.0f;
            char transform[128];
            std::snprintf(transform, sizeof transform, "<g transform=\"matrix(%d 0 0 %d %g %g)\">", hFlip ? -1 : 1,
                          vFlip ? -1 : 1, static_cast<double>(tx), static_cast<double>(ty));
            icon.body = transform + icon.body + "</g>";
        }
        return icon;
    };
    for (const auto& [name, entry] : icons) out[name] = read(entry, Icon{{}, 0, 0, width, height});
    // An alias draws its parent's body with its own overrides; a parent not read stays unknown.
    for (const auto& [name, entry] : aliases)
        if (auto parent = out.find(entry.value("parent", std::string())); parent != out.end()) out[name] = read(entry, parent->second);
    return hasIcons;
}

// Reads the wanted icons from the first usable file of `paths`. Touches nothing shared, so
// that it can run on a worker thread while the main thread goes on drawing.
Found Find(const std::vector<std::filesystem::path>& paths, const std::set<std::string>& wanted) {
    Found found;
    for (const auto& path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        auto text = Resources::ReadText(path);
        try {
            if (text && Read(*text, wanted, found.icons)) {
                found.file = path;
                return found;
            }
            found.logs.emplace_back(LogLevel::Error, "IconSet: " + path.string() + " holds no icons");
        } catch (const std::exception& e) {
            found.logs.emplace_back(LogLevel::Error, "IconSet: " + path.string() + " is unusable: " + e.what());
        }
        found.icons.clear();
    }
    found.logs.emplace_back(LogLevel::Warning, std::string("IconSet: the icon set ") + IconSet::kPackage +
                                                   " is not installed (looked for " + kInstalledFile +
                                                   " beside the assets folder); pictures are drawn as plain stand-ins: run scripts/setup to install it.");
    return found;
}

void Take(Found found) {
    Store& store = TheStore();
    for (const auto& [level, line] : found.logs) level == LogLevel::Warning ? Log::Warning(line) : Log::Error(line);
    store.file = std::move(found.file);
    store.icons = std::move(found.icons);
}

}  // namespace

std::vector<std::filesystem::path> IconSet::DefaultSearchPaths() {
    std::vector<std::filesystem::path> paths;
    if (const char* file = std::getenv("ZORBITS_ICON_SET"); file && *file) paths.emplace_back(file);
    for (const auto& root : Resources::roots()) {
        const auto beside = root.parent_path() / kInstalledFile;
        if (std::find(paths.begin(), paths.end(), beside) == paths.end()) paths.push_back(beside);
    }
    return paths;
}

void IconSet::SetSearchPaths(std::vector<std::filesystem::path> paths) {
    Store& store = TheStore();
    Close();
    store.searchPaths = std::move(paths);
    store.searchPathsSet = true;
}

bool IconSet::Open(const std::set<std::string>& wanted) {
    if (!Start(wanted)) return TheStore().file.has_value();
    Take(Find(TheStore().searchPaths, TheStore().wanted));
    return TheStore().file.has_value();
}

void IconSet::OpenInBackground(const std::set<std::string>& wanted) {
    Store& store = TheStore();
    if (!Start(wanted)) return;
    store.reading = std::async(std::launch::async, Find, store.searchPaths, store.wanted);
}

bool IconSet::Start(const std::set<std::string>& wanted) {
    Store& store = TheStore();
    Settle();
    if (store.opened) {
        if (!store.file || std::includes(store.wanted.begin(), store.wanted.end(), wanted.begin(), wanted.end())) return false;
        // New names: the set is read again for all of them (rules reloaded with more icons).
        store.icons.clear();
        store.file.reset();
    }
    store.opened = true;
    store.wanted.insert(wanted.begin(), wanted.end());
    if (!store.searchPathsSet) {
        store.searchPaths = DefaultSearchPaths();
        store.searchPathsSet = true;
    }
    return true;
}

void IconSet::Settle() {
    Store& store = TheStore();
    if (store.reading.valid()) Take(store.reading.get());
}

bool IconSet::IsOpen() {
    Settle();
    return TheStore().file.has_value();
}

std::optional<std::filesystem::path> IconSet::File() {
    Settle();
    return TheStore().file;
}

bool IconSet::Has(std::string_view name) {
    Settle();
    const Store& store = TheStore();
    return store.file && store.icons.find(name) != store.icons.end();
}

std::shared_ptr<Texture> IconSet::Draw(std::string_view name, int width, int height) {
    Settle();
    const Store& store = TheStore();
    if (!store.file) return nullptr;
    const auto it = store.icons.find(name);
    if (it == store.icons.end() || width <= 0 || height <= 0) return nullptr;
    const Icon& icon = it->second;
    if (icon.width <= 0 || icon.height <= 0) return nullptr;
    const float scale = std::min(width / icon.width, height / icon.height);
    const int w = std::clamp(static_cast<int>(std::lround(icon.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(icon.height * scale)), 1, height);
    auto number = [](float v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(icon.width) + "\" height=\"" +
                            number(icon.height) + "\" viewBox=\"" + number(icon.left) + " " + number(icon.top) + " " +
                            number(icon.width) + " " + number(icon.height) + "\">" + icon.body + "</svg>";
    auto drawn = Texture::FromSvg(svg, w, h);
    if (!drawn) return nullptr;
    if (drawn->width() == width && drawn->height() == height) return drawn;
    // Centred on a clear texture of the size asked for.
    auto out = std::make_shared<Texture>(width, height, 0);
    const int x0 = (width - drawn->width()) / 2, y0 = (height - drawn->height()) / 2;
    for (int y = 0; y < drawn->height(); ++y)
        for (int x = 0; x < drawn->width(); ++x)
            if (x0 + x >= 0 && x0 + x < width && y0 + y >= 0 && y0 + y < height) out->Set(x0 + x, y0 + y, drawn->At(x, y));
    return out;
}

void IconSet::Close() {
    Store& store = TheStore();
    if (store.reading.valid()) store.reading.get();
    store.opened = false;
    store.file.reset();
    store.wanted.clear();
    store.icons.clear();
}

}  // namespace engine
