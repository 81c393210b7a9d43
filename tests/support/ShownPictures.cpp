// ShownPictures: the sprite names of the images a screen shows.
#include "support/ShownPictures.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

// A picture shown twice is listed twice, so CountPictures counts images rather than distinct
// names. Images that are disabled, inactive, or without a named sprite are left out.
std::vector<std::string> ShownPictures(const engine::GameObject& root) {
    std::vector<std::string> out;
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>())
        if (image->isActiveAndEnabled() && image->sprite() && !image->sprite()->name().empty())
            out.push_back(image->sprite()->name());
    return out;
}

// rfind from position 0 can match only at the start: "image/monster/3" counts for
// "image/monster/", "old/image/monster/3" does not.
int CountPictures(const std::vector<std::string>& pictures, const std::string& prefix) {
    return static_cast<int>(std::count_if(pictures.begin(), pictures.end(),
                                          [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }));
}
