// Pictures of the icon set and the drawn stand-ins: icons drawn at the size asked for, the
// game without the set, names nothing knows, and pictures drawn again at their size on the
// screen instead of stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <cstdlib>

#include "engine/assets/IconSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/IconSetSwitch.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

class IconSetTest : public ScreenFixture {
protected:
    void TearDown() override {
        // Later tests of the binary find the installed set again.
        UseIconSet(true);
        ScreenFixture::TearDown();
    }

    // A machine without the set: nothing at the paths searched.
    void RemoveTheSet() {
        IconSet::SetSearchPaths({dataDir() / "no-icon-set" / "icons.json"});
        SpritePlaceholders::Reload();
        Resources::ClearCache();
    }

    // Opens the set through the rules, as the game's first picture does.
    static void OpenTheSet() {
        ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    }
};

int Alpha(const Texture& t, int x, int y) { return PixelA(t.At(x, y)); }

TEST_F(IconSetTest, AnIconIsDrawnAtTheSizeAskedForKeepingItsProportions) {
    OpenTheSet();
    for (int size : {24, 64, 200}) {
        auto coin = IconSet::Draw("coin", size, size);
        ASSERT_TRUE(coin) << size;
        EXPECT_EQ(coin->width(), size);
        EXPECT_EQ(coin->height(), size);
        EXPECT_EQ(Alpha(*coin, size / 2, size / 2), 255) << "the coin's middle, at " << size;
        EXPECT_EQ(Alpha(*coin, 0, 0), 0) << "its corner, at " << size;
    }
    // A wide texture holds the square icon in its middle, the sides left clear.
    auto wide = IconSet::Draw("coin", 128, 64);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width(), 128);
    EXPECT_EQ(Alpha(*wide, 10, 32), 0);
    EXPECT_EQ(Alpha(*wide, 64, 32), 255);
    EXPECT_FALSE(IconSet::Draw("no-such-icon", 64, 64));
    EXPECT_FALSE(IconSet::Has("no-such-icon"));
}

// "backhand-index-pointing-right" is the set's left hand flipped: it is drawn mirrored, not
// as the left one.
TEST_F(IconSetTest, AMirroredAliasIsDrawnMirrored) {
    OpenTheSet();
    auto left = IconSet::Draw("backhand-index-pointing-left", 64, 64);
    auto right = IconSet::Draw("backhand-index-pointing-right", 64, 64);
    ASSERT_TRUE(left && right);
    int mirrored = 0, same = 0, opaque = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool a = Alpha(*left, x, y) > 127;
            opaque += a ? 1 : 0;
            mirrored += a == (Alpha(*right, 63 - x, y) > 127) ? 1 : 0;
            same += a == (Alpha(*right, x, y) > 127) ? 1 : 0;
        }
    ASSERT_GT(opaque, 400);
    EXPECT_GT(mirrored, 64 * 64 * 98 / 100);
    EXPECT_LT(same, mirrored - 100) << "the right hand is not the left one";
}

TEST_F(IconSetTest, APictureOfTheSetDiffersFromItsStandIn) {
    OpenTheSet();
    auto icon = Sprite::Load("image/金币高清");
    ASSERT_TRUE(icon);
    RemoveTheSet();
    auto standIn = Sprite::Load("image/金币高清");
    ASSERT_TRUE(standIn);
    ASSERT_EQ(icon->size(), standIn->size()) << "layouts size the picture the same either way";
    int differing = 0;
    for (int y = 0; y < icon->texture()->height(); ++y)
        for (int x = 0; x < icon->texture()->width(); ++x) differing += icon->texture()->At(x, y) != standIn->texture()->At(x, y);
    EXPECT_GT(differing, icon->texture()->width() * icon->texture()->height() / 4);
}

TEST_F(IconSetTest, WithoutTheSetStandInsAreDrawnAndOneLineSaysWhatToInstall) {
    RemoveTheSet();
    for (const char* path : {"image/金币高清", "ui/icon/fight", "image/monster/A01", "image/buffUI/3"}) {
        auto sprite = Sprite::Load(path);
        ASSERT_TRUE(sprite) << path;
        const auto look = SpritePlaceholders::Describe(path);
        EXPECT_FALSE(look.iconDrawn) << path;
        EXPECT_EQ(look.label, "") << path << ": no code name stands in for the icon";
    }
    EXPECT_EQ(SpritePlaceholders::Describe("image/buffUI/3").badge, "3") << "a level stays as a number";
    EXPECT_EQ(logs().CountContaining("run scripts/setup"), 1u);
    EXPECT_TRUE(logs().Contains(IconSet::kPackage));
}

// A set read on a worker answers as one read on the spot: the same icons, the same picture,
// and without the set the same one line; a later Open for names already asked reads nothing.
TEST_F(IconSetTest, ASetReadInTheBackgroundAnswersAsOneReadAtOnce) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    const auto paths = IconSet::DefaultSearchPaths();
    IconSet::SetSearchPaths(paths);
    ASSERT_TRUE(IconSet::Open({"coin"}));
    const auto atOnce = IconSet::Draw("coin", 64, 64);
    ASSERT_TRUE(atOnce);

    IconSet::SetSearchPaths(paths);
    IconSet::OpenInBackground({"coin"});
    EXPECT_TRUE(IconSet::Has("coin"));
    EXPECT_FALSE(IconSet::Has("no-such-icon"));
    const auto background = IconSet::Draw("coin", 64, 64);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->pixels(), atOnce->pixels());
    EXPECT_TRUE(IconSet::Open({"coin"})) << "names already read";

    // More names read the set again, in the background as well.
    IconSet::OpenInBackground({"coin", "red-heart"});
    EXPECT_TRUE(IconSet::Has("red-heart"));
    EXPECT_TRUE(IconSet::Has("coin"));

    IconSet::SetSearchPaths({dataDir() / "no-icon-set" / "icons.json"});
    IconSet::OpenInBackground({"coin"});
    EXPECT_FALSE(IconSet::IsOpen());
    EXPECT_FALSE(IconSet::Draw("coin", 64, 64));
    EXPECT_EQ(logs().CountContaining("run scripts/setup"), 1u);
    SpritePlaceholders::Reload();
}

// Strings the reader skips end where JSON ends them: a quote after an odd number of
// backslashes is part of the string, one after an even number (none included) ends it. A
// wrong end loses the icons after it or reads the rest of the set as something else.
TEST_F(IconSetTest, SkippedStringsEndWhereJsonEndsThem) {
    struct Case {
        const char* name;
        const char* skipped;  // the raw text between the quotes of an icon's body nobody asks for
    };
    const Case cases[] = {
        {"an escaped quote", R"(<g a=\"x\"/>)"},
        {"an escaped backslash at the end", R"(<g/>\\)"},
        {"an escaped backslash, then an escaped quote", R"(a\\\"b)"},
        {"three escaped backslashes at the end", R"(\\\\\\)"},
        {"a brace and a bracket", R"(} ] { [)"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dataDir() / "tricky" / "icons.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"prefix":"t","icons":{"skipped":{"body":")" << c.skipped
                            << R"("},"coin":{"body":"<path d=\"M0 0h32v32H0z\" fill=\"#00ff00\"/>"}},"width":32,"height":32})";
        IconSet::SetSearchPaths({file});
        ASSERT_TRUE(IconSet::Open({"coin"}));
        EXPECT_TRUE(IconSet::Has("coin"));
        const auto coin = IconSet::Draw("coin", 8, 8);
        ASSERT_TRUE(coin);
        EXPECT_EQ(PixelG(coin->At(4, 4)), 255);
        EXPECT_EQ(PixelR(coin->At(4, 4)), 0);
    }
    // An unended string is an error, not a read past the text.
    const std::filesystem::path file = dataDir() / "unended" / "icons.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"prefix":"t","icons":{"coin":{"body":"<g/>\")";
    IconSet::SetSearchPaths({file});
    EXPECT_FALSE(IconSet::Open({"coin"}));
    EXPECT_FALSE(IconSet::Has("coin"));
    SpritePlaceholders::Reload();
}

// Closing while a read is under way waits for it and forgets it: nothing it found comes back.
TEST_F(IconSetTest, ClosingDuringABackgroundReadLeavesTheSetClosed) {
    ASSERT_TRUE(IconSetInstalled()) << "the icon set is not installed: run scripts/setup";
    IconSet::SetSearchPaths(IconSet::DefaultSearchPaths());
    IconSet::OpenInBackground({"coin"});
    IconSet::Close();
    EXPECT_FALSE(IconSet::IsOpen());
    EXPECT_FALSE(IconSet::Has("coin"));
    SpritePlaceholders::Reload();
}

TEST_F(IconSetTest, ANameNoRuleKnowsIsLoggedOnceAndDrawnAsAPlainTile) {
    const char* path = "image/a/name/nothing/draws";
    auto sprite = Sprite::Load(path);
    ASSERT_TRUE(sprite) << "a typo in a template still shows a shape";
    Resources::ClearCache();
    ASSERT_TRUE(Sprite::Load(path));
    EXPECT_EQ(logs().CountContaining(path), 1u);
    EXPECT_EQ(SpritePlaceholders::Describe(path).kind, "missing");
    // Greys only: no letters of the name, no colour of its own.
    const Texture& t = *sprite->texture();
    for (Pixel p : t.pixels()) {
        if (PixelA(p) == 0) continue;
        ASSERT_LE(std::abs(PixelR(p) - PixelG(p)), 8);
        ASSERT_LE(std::abs(PixelG(p) - PixelB(p)), 8);
        ASSERT_GT(PixelR(p), 90) << "no dark ink on it";
    }
    EXPECT_FALSE(Sprite::Load("image/RankGift/")) << "an empty name stays no picture";
}

TEST_F(IconSetTest, EachSizeOnScreenIsDrawnOnceAndKept) {
    auto circle = Sprite::Load("ui/circle");
    ASSERT_TRUE(circle && circle->redrawable());
    EXPECT_EQ(circle->TextureFor(circle->size()), circle->texture()) << "1:1 is the sprite's own picture";
    auto big = circle->TextureFor(circle->size() * 4.0f);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->width(), static_cast<int>(circle->size().x * 4));
    EXPECT_EQ(circle->TextureFor(circle->size() * 3.9f), big) << "the same step, drawn once";
    auto small = circle->TextureFor(circle->size() * 0.5f);
    EXPECT_EQ(small->width(), static_cast<int>(circle->size().x / 2));
    EXPECT_EQ(circle->TextureFor(circle->size() * 4.0f), big) << "kept while other sizes are drawn";
    // A bubble stretched round texts of a score of lengths, frame after frame, is drawn once
    // at each of them, not again each time another length pushes one out.
    const auto width = [&](int i) { return Vec2{std::min(24.0f * std::pow(1.19f, static_cast<float>(i)), 400.0f), 24.0f}; };
    std::vector<std::shared_ptr<const Texture>> widths;
    for (int i = 0; i < 16; ++i) widths.push_back(circle->TextureFor(width(i)));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(circle->TextureFor(width(i)), widths[static_cast<std::size_t>(i)]) << "width " << i << " drawn again";
    // Plain white stretches without a redraw.
    auto white = Sprite::Load("ui/white");
    ASSERT_TRUE(white);
    EXPECT_FALSE(white->redrawable());
}

class SmoothEdgesTest : public IconSetTest {
protected:
    SmoothEdgesTest() { offscreen = true; }
};

// A circle four times its picture's size: stretched, each soft edge pixel of the picture
// would cover four screen pixels in a row (a stair step); drawn again at that size, the edge
// is one or two pixels soft.
TEST_F(SmoothEdgesTest, AShapeShownLargerThanItsPictureKeepsAOnePixelSoftEdge) {
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{0, 0, 0, 1});
    GameObject& disc = MakeImage("disc", canvas, {0, 0}, {256, 256});
    disc.GetComponent<Image>()->SetSpritePath("ui/circle");
    auto shot = Screenshot();
    ASSERT_TRUE(shot);
    const int row = shot->height() / 2;
    int soft = 0, lit = 0;
    for (int x = 0; x < shot->width(); ++x) {
        const int r = PixelR(shot->At(x, row));
        soft += r > 24 && r < 232;
        lit += r >= 232;
    }
    EXPECT_NEAR(lit, 254, 4) << "the disc spans its rect";
    EXPECT_LE(soft, 4) << "edge pixels between black and white along the middle row";
}

}  // namespace
