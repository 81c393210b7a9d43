// Resources: the resource store. Load(path) over the assets folder, by type, cached.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Paths are relative to the assets folder, without extension ("ui_prefab/panel/MainPanel");
// each type's loader knows its file kinds. A path holding "..", starting with '/', holding a
// backslash (or empty, or with a NUL) is refused with a logged line. An unknown path returns
// nullptr quietly, as callers expect. Main thread only.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<const void>(std::string_view path)>;

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(Load(path, typeid(T)));
    }
    static std::shared_ptr<const void> Load(std::string_view path, std::type_index type);
    // Loads for a screen about to open: a picture loaded so is kept, held or not, until a
    // Load asks for it.
    static std::shared_ptr<const void> LoadAhead(std::string_view path, std::type_index type);
    // Whether a Load of it would come from the cache, without loading it.
    template <class T>
    static bool IsCached(std::string_view path) {
        return IsCached(path, typeid(T));
    }
    static bool IsCached(std::string_view path, std::type_index type);

    // Makes a type loadable (templates are built in; sprites and sounds add theirs).
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<const T>(std::string_view path)> loader) {
        RegisterLoader(typeid(T), [loader = std::move(loader)](std::string_view p) -> std::shared_ptr<const void> {
            return loader(p);
        });
    }
    static void RegisterLoader(std::type_index type, Loader loader);

    // The asset folders searched in order (default: $ZORBITS_ASSETS_DIR, else "assets",
    // else "$ZORBITS_SOURCE_DIR/assets", else this checkout's assets folder).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // That default list; the last entry is the source tree's assets folder, compiled in.
    static std::vector<std::filesystem::path> DefaultRoots();
    static const std::vector<std::filesystem::path>& roots();
    // The first existing file for `path` + `extension` under the roots, after the path check.
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension);
    // The path check alone: false (and one logged line) when refused.
    static bool IsSafePath(std::string_view path);
    // Reads a whole file; nullopt when it cannot.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    // Pictures (sprites and textures) that nothing but the cache holds any more are kept within
    // kUnheldPictureBytesKept of pixels, the least recently asked for going first; done before
    // each new picture is made, and by the Preloader every few frames. A picture still held
    // (shown) is never dropped, since dropping it would give nothing back, nor one loaded
    // ahead that its screen has not asked for yet. Returns the unheld bytes kept.
    static constexpr std::int64_t kUnheldPictureBytesKept = 2 << 20;
    static std::int64_t TrimPictures();

private:
    static std::shared_ptr<const void> Load(std::string_view path, std::type_index type, bool ahead);

public:
    // Forgets every cached resource (a fresh Application starts with an empty cache).
    static void ClearCache();
};

}  // namespace engine
