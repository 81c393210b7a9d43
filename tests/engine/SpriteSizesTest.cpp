// The drawn sizes of every redrawable sprite share one budget of pixels: over it, the sizes
// asked for longest ago go first, never one asked for in the frame under way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;
using engine::Vec2i;

class SpriteSizesTest : public EngineFixture {
protected:
    // 64 × 64 sprites whose every drawing is counted; at 512 × 512 a size is 256K pixels, so
    // sixteen of them fill the budget.
    void Make(int count) {
        draws.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(64, 64), Rect{0, 0, 64, 64});
            sprite->SetRedraw([this, i](Vec2i size) {
                ++draws[static_cast<std::size_t>(i)];
                return std::make_shared<Texture>(size.x, size.y);
            });
            sprites.push_back(std::move(sprite));
        }
    }
    void Show(int i) { ASSERT_EQ(sprites[static_cast<std::size_t>(i)]->TextureFor(kBig)->width(), 512); }
    static constexpr Vec2 kBig{512, 512};
    std::vector<int> draws;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

TEST_F(SpriteSizesTest, TheSizesAskedForLongestAgoGoFirst) {
    Make(40);
    for (int i = 1; i < 40; ++i) {
        Show(0);  // shown every frame
        Show(i);
        StepFrame();
        EXPECT_LE(Sprite::SizedPixels(), Sprite::kSizedPixelsKept) << "after sprite " << i;
    }
    EXPECT_EQ(draws[0], 1) << "a size shown every frame is never drawn again";
    for (int i = 39; i > 39 - 14; --i) Show(i);
    for (int i = 39; i > 39 - 14; --i) EXPECT_EQ(draws[static_cast<std::size_t>(i)], 1) << "sprite " << i << ", shown lately";
    Show(1);
    EXPECT_EQ(draws[1], 2) << "the size shown longest ago went first";
}

TEST_F(SpriteSizesTest, AFramesOwnSizesStayOverTheBudgetAndGoWhenShownNoMore) {
    Make(24);  // 6M pixels in one frame
    for (int i = 0; i < 24; ++i) Show(i);
    for (int i = 0; i < 24; ++i) Show(i);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(draws[static_cast<std::size_t>(i)], 1) << "sprite " << i << " drawn again within its frame";
    EXPECT_GT(Sprite::SizedPixels(), Sprite::kSizedPixelsKept);
    StepFrame();
    sprites[0]->TextureFor({256, 256});  // the next size drawn makes room
    EXPECT_LE(Sprite::SizedPixels(), Sprite::kSizedPixelsKept);
    const std::int64_t kept = Sprite::SizedPixels();
    sprites.clear();
    EXPECT_LE(Sprite::SizedPixels(), kept - 256 * 256) << "a sprite that goes takes its sizes with it";
}

}  // namespace
