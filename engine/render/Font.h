// Font: the game's typeface (a CJK TrueType font, path from the settings) at one pixel
// size, with its glyphs drawn once into an atlas texture that texts draw from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

struct Glyph {
    int advance = 0;
    // Cell in the atlas, in pixels: the glyph as drawn on a line whose top is the cell's
    // top (font height tall). Empty for glyphs with nothing to draw (spaces).
    int x = 0, y = 0, width = 0, height = 0;
    bool present = true;  // false when the font has no such glyph (drawn as a box)
};

// One per (pixel size, bold), all drawn from one opened face. Main thread only.
//
// Warning: the atlas grows when it fills; its texture object stays the same but glyph
// coordinates in texture units change, so texts compare atlasGeneration() and rebuild.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // nullptr (logged once) when the font file cannot be opened.
    static Font* Get(int pixelSize, bool bold = false);
    // Closes every font (tests that change the font path; shutdown).
    static void CloseAll();

    int pixelSize() const { return m_size; }
    int height() const { return m_height; }      // cell height
    int lineSkip() const { return m_lineSkip; }  // distance between baselines
    int ascent() const { return m_ascent; }

    const Glyph& GetGlyph(char32_t codepoint);
    const std::shared_ptr<Texture>& atlas() const { return m_atlas; }
    std::uint32_t atlasGeneration() const { return m_generation; }

    ~Font();

private:
    Font(TTF_Font* face, int size, bool bold);
    // The shared face, set to this font's size and weight.
    TTF_Font* Face() const;
    bool Pack(int w, int h, int& x, int& y);
    void Grow();

    TTF_Font* m_face;  // the cache's, not ours to close
    int m_size;
    bool m_bold;
    int m_height = 0, m_lineSkip = 0, m_ascent = 0;
    std::shared_ptr<Texture> m_atlas;
    std::uint32_t m_generation = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfH = 0;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace engine
