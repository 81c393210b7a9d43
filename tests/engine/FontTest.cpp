#include "engine/render/Font.h"

#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/runtime/RegularFile.h"

namespace {

using engine::Font;

// Every size and weight draws from one opened face, switched to it as it is asked for: each
// glyph, asked for in turns that switch the face back and forth, is the one a face opened at
// that size (and made bold) draws, pixel for pixel, with the same metrics.
TEST(FontTest, GlyphsOfSizesAskedForInTurnsAreThoseOfAFaceOpenedAtTheirSize) {
    if (!engine::IsRegularFile(Font::kDefaultPath)) GTEST_SKIP() << "the bundled font is not installed";
    ASSERT_EQ(TTF_Init(), 0);
    Font::CloseAll();
    struct Case {
        int size;
        bool bold;
        char32_t glyph;
    };
    // Sizes and weights alternate, and come back: a size met again is set again.
    const Case cases[] = {{20, false, U'战'}, {40, true, U'斗'}, {20, true, U'战'}, {13, false, U'7'},   {40, false, U'金'},
                          {96, true, U'币'},  {20, false, U'g'}, {40, true, U'%'},  {13, false, U'开'}, {96, true, U'A'}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + (c.bold ? " bold" : "") + ", U+" + std::to_string(std::uint32_t(c.glyph)));
        Font* font = Font::Get(c.size, c.bold);
        ASSERT_NE(font, nullptr);
        const engine::Glyph g = font->GetGlyph(c.glyph);

        TTF_Font* own = TTF_OpenFont(Font::kDefaultPath, c.size);
        ASSERT_NE(own, nullptr);
        if (c.bold) TTF_SetFontStyle(own, TTF_STYLE_BOLD);
        EXPECT_EQ(font->height(), TTF_FontHeight(own));
        EXPECT_EQ(font->lineSkip(), TTF_FontLineSkip(own));
        EXPECT_EQ(font->ascent(), TTF_FontAscent(own));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics32(own, c.glyph, &minx, &maxx, &miny, &maxy, &advance), 0);
        EXPECT_EQ(g.advance, advance);
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(own, c.glyph, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(argb, nullptr);
        ASSERT_EQ(g.width, argb->w);
        ASSERT_EQ(g.height, argb->h);
        const engine::Texture& atlas = *font->atlas();
        int differing = 0, inked = 0;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                differing += (atlas.At(g.x + x, g.y + y) >> 24) != (row[x] >> 24);
                inked += (row[x] >> 24) != 0;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 0);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(drawn);
        TTF_CloseFont(own);
    }
    Font::CloseAll();
    TTF_Quit();
}

}  // namespace
