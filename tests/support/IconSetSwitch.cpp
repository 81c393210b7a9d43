/*
 * Changes where the icon set is searched for, then drops the descriptions and cached sprites made
 * from the old set before loading each shown picture again by name, since a cached one could bring
 * the old drawing back.
 */
#include "support/IconSetSwitch.h"

#include <vector>

#include "engine/assets/IconSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

bool IconSetInstalled() {
    // The description itself is dropped; the call is made so that the set is opened before IsOpen
    // is asked.
    engine::SpritePlaceholders::Describe("image/金币高清");
    return engine::IconSet::IsOpen();
}

void UseIconSet(bool installed) {
    if (installed) engine::IconSet::SetSearchPaths(engine::IconSet::DefaultSearchPaths());
    else engine::IconSet::SetSearchPaths({});
    engine::SpritePlaceholders::Reload();
    engine::Resources::ClearCache();
    // Gathered first, so that no sprite is swapped while the tree is being walked.
    std::vector<engine::Image*> images;
    engine::UiTree::ForEachGraphic([&](engine::Graphic& g, const engine::UiVisitState&) {
        if (auto* image = dynamic_cast<engine::Image*>(&g); image && image->sprite() && !image->sprite()->name().empty())
            images.push_back(image);
    });
    for (engine::Image* image : images) image->SetSprite(engine::Sprite::Load(image->sprite()->name()));
}

long DifferingPixels(const engine::Texture& a, const engine::Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return static_cast<long>(a.pixels().size());
    long differing = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) differing += a.pixels()[i] != b.pixels()[i];
    return differing;
}
