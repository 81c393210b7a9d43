// SpritePlaceholders: pictures drawn in code for sprite paths that have no PNG, following
// the pattern rules of assets/sprites.json, so that the game is readable without art.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class Sprite;

// Rules are tried in file order; the first whose pattern (a regular expression over the
// whole path) matches draws the picture. A path no rule matches has no picture. A rule may
// name an icon of the open icon set (see IconSet), drawn in place of its own stand-in when
// the set holds it, with an optional plate behind, tint and number badge.
class SpritePlaceholders {
public:
    // What a path's picture shows, for checks over every name the game uses.
    struct Look {
        bool matched = false;    // a rule draws it
        std::string kind;        // the rule's stand-in ("missing": a name no other rule knows)
        std::string icon;        // the icon of the set the rule names ("" none)
        bool iconDrawn = false;  // the set is open and holds that icon, so it is drawn
        std::string label;       // letters the stand-in draws ("" none)
        std::string badge;       // the number drawn as a badge ("" none)
    };
    static Look Describe(std::string_view path);

    // nullptr when no rule matches (or the rules cannot be read).
    static std::shared_ptr<Sprite> Draw(std::string_view path);
    // The nine-slice border a rule gives that path (zero when none): PNGs at such paths
    // stretch the same way as their placeholders.
    static Float4 BorderFor(std::string_view path);
    // Reads the rules and starts reading the icon set they name in the background, so that a
    // screen drawn later finds them ready instead of reading megabytes on its frame.
    static void Preload();
    // Forgets the loaded rules and closes the icon set (tests that change the assets folder).
    static void Reload();
};

}  // namespace engine
