// Rich text: colour spans are parsed, drawn in their colours and take no room themselves;
// wrapping and best fit.
#include <gtest/gtest.h>

#include "engine/object/RectTransform.h"
#include "engine/crypto/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

TEST(RichTextParse, SpansColourTheirCharactersAndNest) {
    const Color base{1, 1, 1, 1};
    const auto chars = ParseRichText("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", true, base);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, base);
    EXPECT_EQ(chars[1].color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(chars[2].color.g, 1.0f, 1e-6f);
    EXPECT_NEAR(chars[2].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(chars[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[4].color, base);
}

TEST(RichTextParse, TagsThatDoNotParseStayAsText) {
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#FF0000>红</color>色", "红色"},
        {"<color=red>x</color>", "x"},
        {"<b>粗</b><i>i</i><size=40>s</size>", "粗is"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x"},  // bad colour: shown; the stray close tag is dropped
        {"a < b", "a < b"},
        {"<colour=#FF0000>x", "<colour=#FF0000>x"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
    EXPECT_EQ(ParseRichText("<color=#FF0000>x</color>", false, Color::White()).size(), 24u) << "rich text off";
}

class RichTextTest : public ScreenFixture {
public:
    RichTextTest() { offscreen = true; }
};

TEST_F(RichTextTest, TagsTakeNoRoomInThePreferredSize) {
    GameObject& canvas = MakeCanvas();
    GameObject& plain = SpawnUI("Plain", &canvas);
    GameObject& rich = SpawnUI("Rich", &canvas);
    auto* a = plain.AddComponent<Text>();
    auto* b = rich.AddComponent<Text>();
    a->SetText("金币12345");
    b->SetText("<color=#FFD700>金币</color><color=#00FF00>12345</color>");
    EXPECT_GT(a->preferredWidth(), 50.0f);
    EXPECT_FLOAT_EQ(a->preferredWidth(), b->preferredWidth());
    EXPECT_FLOAT_EQ(a->preferredHeight(), b->preferredHeight());
}

TEST_F(RichTextTest, SpansAreDrawnInTheirColours) {
    GameObject& canvas = MakeCanvas();
    GameObject& label = SpawnUI("Label", &canvas);
    RectTransform* rt = label.rectTransform();
    rt->SetSizeDelta({600, 120});
    auto* t = label.AddComponent<Text>();
    t->SetFontSize(80);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetText("<color=#FF0000>红红</color><color=#0000FF>蓝蓝</color>");
    auto shot = Screenshot();
    ASSERT_TRUE(shot);
    // Strongly red pixels lie left of strongly blue ones, and both exist.
    int redCount = 0, blueCount = 0;
    long redX = 0, blueX = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const Pixel p = shot->At(x, y);
            if (PixelR(p) > 150 && PixelG(p) < 60 && PixelB(p) < 60) { ++redCount; redX += x; }
            if (PixelB(p) > 150 && PixelR(p) < 60 && PixelG(p) < 60) { ++blueCount; blueX += x; }
        }
    ASSERT_GT(redCount, 100);
    ASSERT_GT(blueCount, 100);
    EXPECT_LT(redX / redCount, 375);
    EXPECT_GT(blueX / blueCount, 375);
}

TEST_F(RichTextTest, LongTextWrapsToTheWidthAndBestFitShrinksIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& label = SpawnUI("Label", &canvas);
    label.rectTransform()->SetSizeDelta({200, 100});
    auto* t = label.AddComponent<Text>();
    t->SetFontSize(30);
    t->SetText("通关二章六关解锁这个功能");  // 12 characters of about 30 units each
    StepFrame();
    EXPECT_GE(t->lineCount(), 2);
    EXPECT_LE(t->preferredWidth(), 12 * 32.0f);
    EXPECT_GT(t->preferredHeight(), 55.0f) << "two lines or more";

    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(60);
    t->SetText("解锁");
    EXPECT_GT(t->cachedFontSize(), 30) << "two characters fit larger";
    t->SetText("通关二章六关解锁这个功能通关二章六关解锁这个功能");
    EXPECT_LT(t->cachedFontSize(), 30);
}

// Closing punctuation that overflows the line takes the character before it along (a lone
// "。" never starts a line); opening punctuation goes down with what it opens.
TEST_F(RichTextTest, PunctuationStaysWithTheCharacterItBelongsTo) {
    struct Case {
        const char* fits;   // exactly the first line's room
        const char* text;   // `fits` and more
        std::size_t firstLine;  // characters left on the first line
    };
    const Case cases[] = {
        {"存档文件无法", "存档文件无法。读取", 5},
        {"存档文件无法", "存档文件无法，读取", 5},
        {"存档文件无法", "存档文件无法）读取", 5},
        {"存档文件无法", "存档文件无（法读取", 5},
        {"存档文件无法", "存档文件无法读取", 6},  // no punctuation: the line is full
    };
    TextSettings settings;
    settings.fontSize = 30;
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    const Rect rect{0, 0, 1000, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float room = LayoutText(ParseRichText(c.fits, false, Color::White()), settings, rect, 0.0f).width;
        const TextLayoutResult r = LayoutText(ParseRichText(c.text, false, Color::White()), settings, rect, room + 1.0f);
        ASSERT_EQ(r.lineCount, 2);
        ASSERT_EQ(r.glyphs.size(), Utf8::Decode(c.text).size());
        // The second line starts back at the left edge.
        std::size_t onFirst = 1;
        while (onFirst < r.glyphs.size() && r.glyphs[onFirst].quad.x > r.glyphs[onFirst - 1].quad.x) ++onFirst;
        EXPECT_EQ(onFirst, c.firstLine);
    }
}

TEST_F(RichTextTest, TextsStayDrawnWhenTheGlyphAtlasGrows) {
    GameObject& canvas = MakeCanvas();
    GameObject& first = SpawnUI("First", &canvas);
    first.rectTransform()->SetSizeDelta({300, 60});
    first.rectTransform()->SetAnchoredPosition({0, 600});
    auto* a = first.AddComponent<Text>();
    a->SetFontSize(37);  // a size of its own, so the atlas starts empty
    a->SetText("一二三");
    auto whiteIn = [](const Texture& shot, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < shot.width(); ++x) n += (shot.At(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
        return n;
    };
    // The first text's band: screen y 1237..1297, image rows 37..97.
    const int before = whiteIn(*Screenshot(), 37, 97);
    ASSERT_GT(before, 50);
    // Hundreds of other characters at the same size fill the atlas past its first size.
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 900; ++c) many.push_back(c);
    GameObject& second = SpawnUI("Second", &canvas);
    second.rectTransform()->SetSizeDelta({740, 1100});
    second.rectTransform()->SetAnchoredPosition({0, -60});
    auto* b = second.AddComponent<Text>();
    b->SetFontSize(37);
    b->SetText(Utf8::Encode(many));
    auto shot = Screenshot();
    EXPECT_GT(b->lineCount(), 10);
    EXPECT_EQ(whiteIn(*shot, 37, 97), before) << "the first text is drawn as before";
    for (const UIVertex& v : b->mesh().vertices()) {
        ASSERT_GE(v.uv0.x, 0.0f);
        ASSERT_LE(v.uv0.y, 1.0f);
    }
}

}  // namespace
