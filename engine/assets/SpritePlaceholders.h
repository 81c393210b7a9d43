// SpritePlaceholders: pictures drawn in code for sprite paths that have no PNG, following
// the pattern rules of assets/sprites.json, so that the game is readable without art.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class Sprite;

// Rules are tried in file order; the first whose pattern (a regular expression over the
// whole path) matches draws the picture. A path no rule matches has no picture.
class SpritePlaceholders {
public:
    // nullptr when no rule matches (or the rules cannot be read).
    static std::shared_ptr<Sprite> Draw(std::string_view path);
    // The nine-slice border a rule gives that path (zero when none): PNGs at such paths
    // stretch the same way as their placeholders.
    static Float4 BorderFor(std::string_view path);
    // Forgets the loaded rules (tests that change the assets folder).
    static void Reload();
};

}  // namespace engine
