// Offscreen drawing: a small screen built from a template is drawn in memory and its pixels
// checked where the background, a coloured image and a Chinese label should be; the
// spotlight materials, placeholder sprites and the PNG written.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

constexpr const char* kScreen = R"({
  "name": "TestPanel",
  "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [750, 1334] },
  "components": [ { "type": "Canvas" },
                  { "type": "CanvasScaler", "referenceResolution": [750, 1334], "matchWidthOrHeight": 0 } ],
  "children": [
    { "name": "bg", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
      "components": [ { "type": "Image", "color": "#203040" } ] },
    { "name": "box", "rect": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [50, -100], "size": [200, 150] },
      "components": [ { "type": "Image", "color": [1, 0.5, 0, 1] } ] },
    { "name": "title", "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 200], "size": [600, 120] },
      "components": [ { "type": "Text", "text": "通关2-6解锁", "fontSize": 64, "alignment": "MiddleCenter", "color": "#FFFFFF" },
                      { "type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2] } ] },
    { "name": "tile", "rect": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-50, -100], "size": [128, 128] },
      "components": [ { "type": "Image", "sprite": "image/tower/05" } ] }
  ]
})";

class ScreenshotTest : public ScreenFixture {
public:
    ScreenshotTest() { offscreen = true; }
};

// Pixels of the screenshot at screen points (origin bottom left, as the UI counts).
Pixel At(const Texture& shot, int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); }

TEST_F(ScreenshotTest, TemplateDrawsBackgroundImageAndChineseText) {
    WriteAsset("ui_prefab/test/TestPanel.json", kScreen);
    auto tmpl = Resources::Load<Template>("ui_prefab/test/TestPanel");
    ASSERT_TRUE(tmpl);
    GameObject* panel = Instantiate(tmpl);
    ASSERT_TRUE(panel);
    StepFrame();
    auto shot = Screenshot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 750);
    ASSERT_EQ(shot->height(), 1334);

    // Background where nothing else is.
    EXPECT_EQ(At(*shot, 375, 700) & 0xFFFFFFu, 0x203040u);
    // The orange box: 50..250 across, 1234 down to 1084 (the screen's y runs up).
    EXPECT_EQ(At(*shot, 150, 1160) & 0xFFFFFFu, 0xFF8000u);
    EXPECT_EQ(At(*shot, 40, 1160) & 0xFFFFFFu, 0x203040u) << "left of the box";
    // The label's band (y 200..320) holds white glyph pixels and their black outline.
    int white = 0, black = 0;
    for (int y = 200; y < 320; ++y)
        for (int x = 75; x < 675; ++x) {
            const Pixel p = At(*shot, x, y) & 0xFFFFFFu;
            white += p == 0xFFFFFFu;
            black += p == 0x000000u;
        }
    EXPECT_GT(white, 500) << "the Chinese text was drawn";
    EXPECT_GT(black, 200) << "with its outline";
    // The Zorbit tile of level 5 is a placeholder in that level's colour (not the background).
    EXPECT_NE(At(*shot, 750 - 50 - 64, 1334 - 100 - 64) & 0xFFFFFFu, 0x203040u);

    const auto file = dataDir() / "shot.png";
    ASSERT_TRUE(SaveScreenshot(file));
    auto back = Texture::LoadFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 750);
    EXPECT_EQ(back->At(375, 1334 - 1 - 700) & 0xFFFFFFu, 0x203040u);
}

// A font's atlas starts small and grows as glyphs come: a text laid out before the growth
// is drawn as it was, and the glyphs packed after it are drawn too.
TEST_F(ScreenshotTest, TextsStayDrawnWhenTheirFontsAtlasGrows) {
    constexpr int kSize = 41;  // a size no other test uses: its atlas is fresh
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{0.1f, 0.1f, 0.2f, 1});
    auto label = [&](const char* name, Vec2 pos, Vec2 size, const std::string& text) {
        GameObject& o = SpawnUI(name, &canvas);
        o.rectTransform()->SetAnchoredPosition(pos);
        o.rectTransform()->SetSizeDelta(size);
        auto* t = o.AddComponent<Text>();
        t->SetFontSize(kSize);
        t->SetText(text);
        return &o;
    };
    label("first", {0, 500}, {700, 80}, "通关2-6解锁");
    StepFrame();
    auto before = Screenshot();
    ASSERT_TRUE(before);
    Font* font = Font::Get(kSize);
    ASSERT_TRUE(font);
    const std::uint32_t generation = font->atlasGeneration();
    const int side = font->atlas()->width();

    // Enough distinct characters to fill the atlas more than once.
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 160; ++c) many += EncodeUtf8(std::u32string(1, c));
    label("many", {0, -200}, {740, 700}, many);
    StepFrame();
    auto after = Screenshot();
    ASSERT_TRUE(after);
    EXPECT_GT(font->atlasGeneration(), generation);
    EXPECT_GT(font->atlas()->width(), side);

    // The first label's band (its centre 500 above the screen's, counted here from the top).
    const Pixel bg = before->At(5, 5);
    int changed = 0, lit = 0;
    for (int y = 667 - 500 - 40; y < 667 - 500 + 40; ++y)
        for (int x = 25; x < 725; ++x) {
            changed += before->At(x, y) != after->At(x, y);
            lit += after->At(x, y) != bg;
        }
    EXPECT_EQ(changed, 0) << "the first label moved or lost glyphs";
    EXPECT_GT(lit, 200);
    // The long text's lower half: its later characters, packed after the growth.
    int later = 0;
    for (int y = 667 + 200; y < 667 + 200 + 350; ++y)
        for (int x = 5; x < 745; ++x) later += after->At(x, y) != bg;
    EXPECT_GT(later, 1000);
}

TEST_F(ScreenshotTest, RectangleSpotlightDarkensAllButItsHole) {
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{1, 1, 1, 1});
    GameObject& mask = MakeImage("mask", canvas, {0, 0}, {750, 1334}, Color{0, 0, 0, 0.75f});
    Material* m = mask.GetComponent<Image>()->material();
    m->SetShader(std::string(shaders::kSpotlightRect));
    m->SetVector("_MaskCull", {100, 200, 300, 400});
    m->SetFloat("_bNeedSet", 1);
    auto shot = Screenshot();
    EXPECT_EQ(PixelR(At(*shot, 200, 300)), 255) << "inside the hole";
    EXPECT_LT(PixelR(At(*shot, 50, 300)), 80) << "left of it";
    EXPECT_LT(PixelR(At(*shot, 200, 450)), 80) << "above it";
    m->SetFloat("_bNeedSet", 0);
    shot = Screenshot();
    EXPECT_LT(PixelR(At(*shot, 200, 300)), 80) << "no hole: all dark";
}

TEST_F(ScreenshotTest, CircleSpotlightKeepsItsCircleLit) {
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{1, 1, 1, 1});
    GameObject& mask = MakeImage("back", canvas, {0, 0}, {750, 1334}, Color{0, 0, 0, 0.8f});
    Material* m = mask.GetComponent<Image>()->material();
    m->SetShader(std::string(shaders::kSpotlightCircle));
    // The canvas' local units: the origin is the screen's centre (375, 667).
    m->SetVector("_Center", {-175, 133, 0, 0});
    m->SetFloat("_Silder", 100);  // the lit disc's width
    auto shot = Screenshot();
    EXPECT_EQ(PixelR(At(*shot, 200, 800)), 255) << "the centre";
    EXPECT_EQ(PixelR(At(*shot, 200 + 45, 800)), 255) << "inside the radius";
    EXPECT_EQ(PixelR(At(*shot, 200, 800 - 45)), 255) << "inside, upwards";
    EXPECT_LT(PixelR(At(*shot, 200 + 56, 800)), 80) << "outside it";
    EXPECT_LT(PixelR(At(*shot, 200 + 40, 800 + 40)), 80) << "outside, diagonally";
    // A smooth edge: the pixels the circle's edge runs through are between lit and dark.
    int between = 0;
    for (int y = 800 + 20; y <= 800 + 45; ++y)
        for (int x = 200; x <= 260; ++x) {
            const int r = PixelR(At(*shot, x, y));
            between += r > 60 && r < 245 ? 1 : 0;
        }
    EXPECT_GE(between, 10) << "the edge is stepped";
    // Round the whole edge: pixels a pixel inside are lit, a pixel outside dimmed, and those
    // on it in between, the flat top and bottom too, where a row's chord moves by several.
    int onTheEdge = 0;
    for (int y = 800 - 60; y <= 800 + 60; ++y)
        for (int x = 200 - 60; x <= 200 + 60; ++x) {
            const float d = std::hypot(x + 0.5f - 200.0f, y + 0.5f - 800.0f) - 50.0f;
            const int r = PixelR(At(*shot, x, y));
            if (d < -1.0f) ASSERT_EQ(r, 255) << x << ", " << y;
            else if (d > 1.0f) ASSERT_LT(r, 60) << x << ", " << y;
            else if (r > 60 && r < 250) ++onTheEdge;
        }
    EXPECT_GT(onTheEdge, 200) << "pixels on the edge partly lit (its length is 314)";
}

TEST_F(ScreenshotTest, RadialFillDrawsItsSweptPart) {
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{0, 0, 0, 1});
    auto* img = MakeImage("cd", canvas, {0, 0}, {200, 200}, Color{0, 1, 0, 1}).GetComponent<Image>();
    ASSERT_TRUE(img->SetSpritePath("ui/white"));
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Radial90);  // from the lower-left corner, clockwise from up
    img->SetFillAmount(0.5f);
    auto shot = Screenshot();
    // The rect spans 275..475 across and 567..767 up; the sweep covers its upper-left half.
    EXPECT_EQ(At(*shot, 300, 740) & 0xFFFFFFu, 0x00FF00u) << "near the top-left corner";
    EXPECT_EQ(At(*shot, 450, 590) & 0xFFFFFFu, 0x000000u) << "near the bottom-right corner";
}

TEST_F(ScreenshotTest, SimulatedNotchIsDrawnOverTheTopEdge) {
    GameObject& canvas = MakeCanvas();
    MakeImage("bg", canvas, {0, 0}, {750, 1334}, Color{1, 1, 1, 1});
    Settings::Set(Screen::kNotchHeightSetting, "80");
    auto shot = Screenshot();
    Settings::Clear();
    EXPECT_EQ(At(*shot, 375, 1334 - 40) & 0xFFFFFFu, 0x000000u) << "the notch";
    EXPECT_EQ(At(*shot, 20, 1334 - 40) & 0xFFFFFFu, 0xFFFFFFu) << "beside it";
    EXPECT_EQ(At(*shot, 375, 1334 - 100) & 0xFFFFFFu, 0xFFFFFFu) << "below it";
}

TEST_F(ScreenshotTest, PlaceholderSpritesFollowTheRules) {
    struct Case {
        const char* path;
        bool exists;
    };
    const Case cases[] = {
        {"image/tower/01", true}, {"image/tower/20", true}, {"image/monster/A01", true}, {"image/monster/C26", true},
        {"image/bg/G3", true},    {"image/门1", true},      {"image/门bian3", true},      {"ui/button/yellow", true},
        {"ui/panel/light", true}, {"image/tx/TX-Z01", true}, {"ui/icon/lock", true},     {"image/no/such/thing", true},
        {"nothing", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Sprite::Load(c.path) != nullptr, c.exists) << c.path;
    // Level colours differ from level to level.
    auto five = Sprite::Load("image/tower/05"), six = Sprite::Load("image/tower/06");
    ASSERT_TRUE(five && six);
    const Pixel a = five->texture()->At(20, 64), b = six->texture()->At(20, 64);
    EXPECT_NE(a & 0xFFFFFFu, b & 0xFFFFFFu);
    EXPECT_GT(Sprite::Load("image/monster/C01")->size().x, Sprite::Load("image/monster/A01")->size().x) << "C is the big kind";
    EXPECT_TRUE(Sprite::Load("ui/button/yellow")->hasBorder()) << "buttons nine-slice";
    // A refused path is nothing too, with a logged line.
    EXPECT_EQ(Sprite::Load("../secret"), nullptr);
}

TEST_F(ScreenshotTest, PngAtThePathWinsOverThePlaceholder) {
    Texture red(4, 2, PackPixel(255, 0, 0, 255));
    std::filesystem::create_directories(assetsDir() / "image/tower");
    ASSERT_TRUE(red.SavePng(assetsDir() / "image/tower/05.png"));
    auto sprite = Sprite::Load("image/tower/05");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), (Vec2{4, 2}));
    EXPECT_EQ(sprite->texture()->At(1, 1), PackPixel(255, 0, 0, 255));

    // A damaged PNG is reported and the placeholder drawn instead.
    std::ofstream(assetsDir() / "image/tower/06.png") << "not a png";
    auto six = Sprite::Load("image/tower/06");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->size(), (Vec2{128, 128}));
    EXPECT_TRUE(logs().Contains("image/tower/06.png"));
}

}  // namespace

namespace {

// Draws one of every placeholder kind on one screen, for people to look at: the PNG goes to
// $ZORBITS_SCREENSHOT_DIR when set (else the test's own folder).
TEST_F(ScreenshotTest, PlaceholderGalleryDrawsEveryKind) {
    GameObject& canvas = MakeCanvas();
    auto add = [&](const char* path, Vec2 pos, Vec2 size, ImageType type = ImageType::Simple) {
        GameObject& o = MakeImage(path, canvas, pos, size);
        auto* img = o.GetComponent<Image>();
        EXPECT_TRUE(img->SetSpritePath(path)) << path;
        img->SetType(type);
        return &o;
    };
    add("image/bg/G1", {0, 0}, {750, 1334});
    for (int level = 1; level <= 20; ++level) {
        char path[32];
        std::snprintf(path, sizeof path, "image/tower/%02d", level);
        add(path, {-300.0f + ((level - 1) % 5) * 150.0f, 520.0f - ((level - 1) / 5) * 140.0f}, {128, 128});
    }
    add("image/monster/A03", {-250, -80}, {160, 160});
    add("image/monster/B07", {-40, -60}, {220, 220});
    add("image/monster/C02", {230, -40}, {300, 300});
    add("ui/panel/light", {-150, -360}, {380, 220}, ImageType::Sliced);
    add("ui/button/yellow", {-150, -340}, {240, 80}, ImageType::Sliced);
    add("ui/button/green", {-150, -420}, {160, 64}, ImageType::Sliced);
    add("image/门1", {190, -370}, {160, 240});
    add("image/门bian3", {190, -370}, {180, 260});
    add("image/tx/TX-Z07", {-300, -560}, {110, 110});
    add("image/金币高清", {-170, -560}, {90, 90});
    add("image/buffUI/7", {-60, -560}, {90, 90});
    add("image/chapter/03", {90, -560}, {160, 120});
    GameObject& label = SpawnUI("label", &canvas);
    label.rectTransform()->SetSizeDelta({700, 60});
    label.rectTransform()->SetAnchoredPosition({0, 620});
    auto* t = label.AddComponent<Text>();
    t->SetText("<color=#FFD700>金币</color> 12.3K  第<color=#7CFC00>3</color>章");
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetFontSize(40);
    const char* dir = std::getenv("ZORBITS_SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : dataDir()) / "placeholder-gallery.png";
    EXPECT_TRUE(SaveScreenshot(file));
}

}  // namespace
