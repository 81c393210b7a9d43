// The resource cache's pictures that nothing holds any more stay within a budget, the least
// recently asked for going first; a picture still held, or loaded ahead for a screen that has
// not asked for it yet, stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Resources;
using engine::Sprite;

// Screen-sized stand-ins (each over the budget on its own) and a tower's small one.
constexpr const char* kFirst = "image/bg/G1";
constexpr const char* kSecond = "image/bg/G2";
constexpr const char* kSmall = "image/tower/01";

class PictureCacheTest : public EngineFixture {
protected:
    static std::shared_ptr<const Sprite> Load(const char* path) {
        auto sprite = Sprite::Load(path);
        EXPECT_TRUE(sprite) << path;
        return sprite;
    }
    static bool Cached(const char* path) { return Resources::IsCached<Sprite>(path); }
    static std::int64_t Bytes(const std::shared_ptr<const Sprite>& s) {
        return std::int64_t{s->texture()->width()} * s->texture()->height() * 4;
    }
};

TEST_F(PictureCacheTest, APictureNothingHoldsGivesWayToTheNextOneMade) {
    auto first = Load(kFirst);
    ASSERT_GT(Bytes(first), Resources::kUnheldPictureBytesKept);
    first.reset();
    EXPECT_TRUE(Cached(kFirst));  // until a new picture is made, or the next trim
    auto second = Load(kSecond);
    EXPECT_FALSE(Cached(kFirst));
    EXPECT_TRUE(Cached(kSecond));
    // Asked for again, it is made again.
    EXPECT_TRUE(Load(kFirst));
    EXPECT_TRUE(Cached(kFirst));
}

TEST_F(PictureCacheTest, HeldPicturesStayWhateverTheirSize) {
    const auto first = Load(kFirst);
    const auto second = Load(kSecond);
    EXPECT_EQ(Resources::TrimPictures(), 0);
    EXPECT_TRUE(Cached(kFirst));
    EXPECT_TRUE(Cached(kSecond));
}

TEST_F(PictureCacheTest, TheLeastRecentlyAskedForGoesFirst) {
    Load(kFirst);
    StepFrame();
    auto small = Load(kSmall);
    ASSERT_LT(Bytes(small), Resources::kUnheldPictureBytesKept);
    const std::int64_t smallBytes = Bytes(small);
    small.reset();
    // Both unheld, over the budget together: the background, asked for a frame earlier, goes;
    // the small one fits.
    EXPECT_EQ(Resources::TrimPictures(), smallBytes);
    EXPECT_FALSE(Cached(kFirst));
    EXPECT_TRUE(Cached(kSmall));
}

TEST_F(PictureCacheTest, APictureLoadedAheadStaysUntilItsScreenAsksForIt) {
    ASSERT_TRUE(Resources::LoadAhead(kFirst, typeid(Sprite)));
    EXPECT_EQ(Resources::TrimPictures(), 0);  // not counted: it is kept for its screen
    EXPECT_TRUE(Cached(kFirst));
    Load(kFirst);  // the screen opens with it, then closes
    Resources::TrimPictures();
    EXPECT_FALSE(Cached(kFirst));
}

}  // namespace
