// IconSet: the open colour icon set the stand-in pictures are drawn from (Fluent Emoji Flat,
// as the Iconify JSON of npm's @iconify-json/fluent-emoji-flat, installed by scripts/setup).
// Icons are SVG bodies; each is rasterised at the pixel size asked for, never scaled up.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class IconSet {
public:
    // Where the set is looked for, the first existing file winning: $ZORBITS_ICON_SET (the
    // icons.json file), then third_party/icons/node_modules/… beside each assets folder, so
    // the game, tests and benchmarks find it from any folder of a checkout.
    static std::vector<std::filesystem::path> DefaultSearchPaths();
    // Replaces the search paths (an empty list: a machine without the set) and closes the set.
    static void SetSearchPaths(std::vector<std::filesystem::path> paths);

    // Reads the icons named in `wanted` from the set, once: later calls only answer (a call
    // naming icons not read yet reads the set again). False (with one logged line naming what
    // to install) when the set is not installed or unusable.
    static bool Open(const std::set<std::string>& wanted);
    // Open, with the set (megabytes) read on a worker thread: the calls below wait for that
    // read only when it has not ended by then, so a screen can start it frames ahead.
    static void OpenInBackground(const std::set<std::string>& wanted);
    static bool IsOpen();
    // The file the icons came from; nullopt when the set is not open.
    static std::optional<std::filesystem::path> File();
    // Whether the open set holds the icon (read because it was wanted).
    static bool Has(std::string_view name);
    // The icon drawn to fit width × height, centred, keeping its proportions; nullptr when the
    // set is not open or lacks it.
    static std::shared_ptr<Texture> Draw(std::string_view name, int width, int height);

    // Forgets what was read (the next Open reads again).
    static void Close();

    // What the README and the log name as the set's package.
    static constexpr const char* kPackage = "@iconify-json/fluent-emoji-flat";

private:
    // Records the wanted names; false when the open set already holds them all.
    static bool Start(const std::set<std::string>& wanted);
    // Takes the background read's result, waiting for it if need be.
    static void Settle();
};

}  // namespace engine
