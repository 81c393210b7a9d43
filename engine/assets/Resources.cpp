/*
 * Finds asset files under an ordered list of root folders, turns them into typed resources through
 * one loader per type, and caches the results by type and path. A load checks the path, then the
 * cache, and only then runs the loader; the built-in template loader comes back through Locate and
 * ReadText. Pictures that only the cache holds are dropped, longest unused first, once they exceed
 * a byte budget. Loaders, cache and roots share one store used without a lock, so calls that touch
 * it must not overlap.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// The value's type is erased; the type_index in the cache key tells what it may be cast back to.
struct Cached {
    std::shared_ptr<const void> value;
    std::int64_t usedFrame;  // Time::frameCount when last asked for
    bool ahead = false;      // loaded ahead for a screen that has not asked for it yet
};

bool IsPicture(std::type_index type) { return type == typeid(Sprite) || type == typeid(Texture); }

struct Store {
    std::map<std::type_index, Resources::Loader> loaders;
    // The type is part of the key, so one path can be cached both as a Sprite and as a Texture.
    std::map<std::pair<std::type_index, std::string>, Cached, std::less<>> cache;
    std::vector<std::filesystem::path> roots;
    // Tells a root list deliberately set empty from one not worked out yet.
    bool rootsSet = false;
};

std::shared_ptr<const void> LoadTemplate(std::string_view path);

Store& TheStore() {
    static Store store = [] {
        Store s;
        s.loaders[typeid(Template)] = LoadTemplate;
        return s;
    }();
    return store;
}

}  // namespace

// Order matters, since Locate takes the first match: the environment's folder overrides the
// working directory's "assets", which overrides the source folders. A variable set to empty text
// counts as unset.
std::vector<std::filesystem::path> Resources::DefaultRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* dir = std::getenv("ZORBITS_ASSETS_DIR"); dir && *dir) roots.emplace_back(dir);
    roots.emplace_back("assets");
    if (const char* src = std::getenv("ZORBITS_SOURCE_DIR"); src && *src) roots.emplace_back(std::filesystem::path(src) / "assets");
#ifdef ZORBITS_SOURCE_ASSETS
    roots.emplace_back(ZORBITS_SOURCE_ASSETS);
#endif
    return roots;
}

namespace {

std::shared_ptr<const void> LoadTemplate(std::string_view path) {
    auto file = Resources::Locate(path, ".json");
    if (!file) return nullptr;
    auto text = Resources::ReadText(*file);
    if (!text) {
        Log::Error("Resources: cannot read " + file->string());
        return nullptr;
    }
    return Template::Parse(*text, std::string(path));
}

}  // namespace

// The ".." test looks anywhere in the text, so a name such as "a..b" is refused too.
bool Resources::IsSafePath(std::string_view path) {
    const char* why = nullptr;
    if (path.empty()) why = "empty";
    else if (path.front() == '/') why = "starts with '/'";
    else if (path.find('\\') != std::string_view::npos) why = "holds a backslash";
    else if (path.find("..") != std::string_view::npos) why = "holds \"..\"";
    else if (path.find('\0') != std::string_view::npos) why = "holds a NUL";
    if (!why) return true;
    // A NUL could cut the logged line short, so it is shown as '?'.
    std::string shown(path);
    for (char& ch : shown)
        if (ch == '\0') ch = '?';
    Log::Warning("Resources: refused path \"" + shown + "\" (" + why + ")");
    return false;
}

std::shared_ptr<const void> Resources::Load(std::string_view path, std::type_index type) { return Load(path, type, false); }

std::shared_ptr<const void> Resources::LoadAhead(std::string_view path, std::type_index type) { return Load(path, type, true); }

std::shared_ptr<const void> Resources::Load(std::string_view path, std::type_index type, bool ahead) {
    if (!IsSafePath(path)) return nullptr;
    Store& store = TheStore();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = store.cache.find(key); it != store.cache.end()) {
        it->second.usedFrame = Time::frameCount();
        // A real request ends the load-ahead protection, and the entry can be trimmed from then
        // on; another load ahead leaves the mark as it is.
        if (!ahead) it->second.ahead = false;
        return it->second.value;
    }
    auto loader = store.loaders.find(type);
    if (loader == store.loaders.end()) {
        Log::Error("Resources: no loader for " + std::string(type.name()) + " (\"" + std::string(path) + "\")");
        return nullptr;
    }
    // A new picture takes the place of old ones that nothing shows, rather than adding to them.
    if (IsPicture(type)) TrimPictures();
    // The loader may call Load for other resources: inserting into a std::map leaves the `loader`
    // iterator valid.
    auto loaded = loader->second(path);
    // A failed load is not cached, so the next request runs the loader again.
    if (loaded) store.cache.emplace(std::move(key), Cached{loaded, Time::frameCount(), ahead});
    return loaded;
}

namespace {

// The bytes that dropping a cached entry gives back: a picture (sprite or texture) that
// nothing but the cache holds, with pixels of its own; 0 for anything else.
std::int64_t UnheldPictureBytes(std::type_index type, const std::shared_ptr<const void>& value) {
    // A count of 1 is the cache's own reference; a higher one means something still holds the
    // picture.
    if (value.use_count() != 1) return 0;
    const Texture* texture = nullptr;
    if (type == typeid(Texture)) texture = static_cast<const Texture*>(value.get());
    else if (type == typeid(Sprite)) {
        // A texture that other sprites share stays with them: nothing to give back.
        const auto& own = static_cast<const Sprite*>(value.get())->texture();
        if (own && own.use_count() == 1) texture = own.get();
    }
    // Four bytes a pixel, widened to 64 bits before multiplying: 512 × 256 counts as 524,288.
    return texture ? std::int64_t{texture->width()} * texture->height() * 4 : 0;
}

}  // namespace

// Returns the bytes of unheld pictures still cached afterwards, which stay above the budget in no
// case, as every candidate may be dropped.
std::int64_t Resources::TrimPictures() {
    Store& store = TheStore();
    struct Candidate {
        std::int64_t usedFrame;
        std::int64_t bytes;
        decltype(store.cache)::iterator entry;
    };
    std::vector<Candidate> unheld;
    std::int64_t kept = 0;
    for (auto it = store.cache.begin(); it != store.cache.end(); ++it) {
        // Nothing holds these yet, so they would look unused and be dropped before their screen
        // opens. They are left out of the total as well.
        if (it->second.ahead) continue;
        if (const std::int64_t bytes = UnheldPictureBytes(it->first.first, it->second.value); bytes > 0) {
            unheld.push_back({it->second.usedFrame, bytes, it});
            kept += bytes;
        }
    }
    if (kept <= kUnheldPictureBytesKept) return kept;
    std::sort(unheld.begin(), unheld.end(), [](const Candidate& a, const Candidate& b) { return a.usedFrame < b.usedFrame; });
    for (const Candidate& c : unheld) {
        // With sizes 30, 20 and 10, oldest first, and a budget of 35, dropping the 30 leaves 30
        // and the loop stops. Erasing from a std::map keeps the other stored iterators valid.
        if (kept <= kUnheldPictureBytesKept) break;
        store.cache.erase(c.entry);
        kept -= c.bytes;
    }
    return kept;
}

// Unlike Load, this neither renews usedFrame nor clears the ahead mark.
bool Resources::IsCached(std::string_view path, std::type_index type) {
    const Store& store = TheStore();
    return store.cache.find(std::make_pair(type, std::string(path))) != store.cache.end();
}

// Replaces an earlier loader for the type; values already cached stay.
void Resources::RegisterLoader(std::type_index type, Loader loader) { TheStore().loaders[type] = std::move(loader); }

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    Store& store = TheStore();
    store.roots = std::move(roots);
    store.rootsSet = true;
    // Cached values may come from the old roots. Whoever still holds one keeps it alive through
    // its shared_ptr.
    store.cache.clear();
}

// The defaults are worked out on first use, so later changes to the environment variables have no
// effect.
const std::vector<std::filesystem::path>& Resources::roots() {
    Store& store = TheStore();
    if (!store.rootsSet) {
        store.roots = DefaultRoots();
        store.rootsSet = true;
    }
    return store.roots;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::string_view extension) {
    if (!IsSafePath(path)) return std::nullopt;
    std::string relative(path);
    relative += extension;
    for (const auto& root : roots()) {
        std::filesystem::path file = root / std::filesystem::u8path(relative);
        // With the error_code overload, a missing or unreadable root counts as no match instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Read whole into a string of the file's size: through a string stream the bytes were
    // copied a few kilobytes at a time, twice (the icon set's megabytes, every template).
    std::string text;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cuts the string to what was really read. A file shorter than its reported size leaves
        // the stream failed but not bad, which skips the loop below and returns the shorter text.
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
    }
    // What is there beyond the size read (a file that grew, or one without a size): the rest.
    if (in) {
        // The last, partial chunk fails the read yet has bytes to keep, hence the gcount test:
        // 5000 remaining bytes arrive as 4096, then 904.
        char chunk[4096];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
    }
    return text;
}

// Loaders and roots stay, so the next Load reads the files again.
void Resources::ClearCache() { TheStore().cache.clear(); }

}  // namespace engine
