#include "engine/render/Font.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RegularFile.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {

struct FontCache {
    std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
    // The one typeface every size and weight draws from, set to the one drawing: a face opened
    // per size would keep its own copy of the file's tables, about a third of a megabyte each
    // for the CJK font, and a screen asks for twenty sizes.
    TTF_Font* face = nullptr;
    int faceSize = 0;  // what `face` is set to; 0: nothing yet
    int faceStyle = TTF_STYLE_NORMAL;
    bool ttfReady = false;
    bool failureLogged = false;
    bool configuredRefused = false;  // font_path was tried and is not a font
    void CloseFace() {
        if (face) TTF_CloseFont(face);
        face = nullptr;
        faceSize = 0;
        faceStyle = TTF_STYLE_NORMAL;
    }
    ~FontCache() {
        fonts.clear();
        CloseFace();
        if (ttfReady) TTF_Quit();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Most sizes draw a handful of glyphs (a number on a tile, one label): an atlas starts with
// room for about four rows of them and grows when it fills.
constexpr int kAtlasStart = 128;
constexpr int kAtlasMax = 4096;
constexpr int kPad = 1;

// A short form of a setting's value for the log (which escapes it): a path may be megabytes of
// anything.
std::string Shown(std::string_view value) {
    constexpr std::size_t kShown = 200;
    return std::string(value.substr(0, kShown)) + (value.size() > kShown ? "..." : "");
}

// The configured font when it is a regular file SDL_ttf reads as a font, else the bundled one,
// said once: a FIFO there would hang the start, a file that is no font would leave every
// screen without text.
TTF_Font* OpenFont(FontCache& cache, int pixelSize) {
    const std::string* configured = Settings::Find(Settings::kFontPath);
    if (configured && !cache.configuredRefused) {
        TTF_Font* f = IsRegularFile(*configured) ? TTF_OpenFont(configured->c_str(), pixelSize) : nullptr;
        if (f) return f;
        Log::Warning("Font: font_path " + Shown(*configured) + " is not a font; using the bundled font");
        cache.configuredRefused = true;
    }
    TTF_Font* f = TTF_OpenFont(Font::kDefaultPath, pixelSize);
    if (!f && !cache.failureLogged) Log::Error(std::string("Font: cannot open ") + Font::kDefaultPath + ": " + TTF_GetError());
    if (!f) cache.failureLogged = true;
    return f;
}

// Sets the shared face to a size and weight; false (logged once) when it cannot take the size.
// Size and style are set together, as a face opened at the size and then made bold is: the
// glyphs and metrics come out the same.
bool Select(FontCache& cache, int pixelSize, bool bold) {
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (cache.faceSize == pixelSize && cache.faceStyle == style) return true;
    if (TTF_SetFontSize(cache.face, pixelSize) != 0) {
        if (!cache.failureLogged) Log::Error("Font: cannot set the size " + std::to_string(pixelSize) + ": " + TTF_GetError());
        cache.failureLogged = true;
        cache.faceSize = 0;
        return false;
    }
    TTF_SetFontStyle(cache.face, style);
    cache.faceSize = pixelSize;
    cache.faceStyle = style;
    return true;
}

}  // namespace

Font* Font::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontCache& cache = Cache();
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second.get();
    if (!cache.ttfReady) {
        if (TTF_Init() != 0) {
            if (!cache.failureLogged) Log::Error(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
            cache.failureLogged = true;
            return nullptr;
        }
        cache.ttfReady = true;
    }
    if (!cache.face) {
        cache.face = OpenFont(cache, pixelSize);
        if (!cache.face) return nullptr;
        cache.faceSize = pixelSize;
    }
    if (!Select(cache, pixelSize, bold)) return nullptr;
    auto font = std::unique_ptr<Font>(new Font(cache.face, pixelSize, bold));
    Font* raw = font.get();
    cache.fonts.emplace(key, std::move(font));
    return raw;
}

void Font::CloseAll() {
    Cache().fonts.clear();
    Cache().CloseFace();
    Cache().failureLogged = false;
    Cache().configuredRefused = false;
}

Font::Font(TTF_Font* face, int size, bool bold) : m_face(face), m_size(size), m_bold(bold) {
    TTF_Font* font = Face();
    m_height = TTF_FontHeight(font);
    m_lineSkip = TTF_FontLineSkip(font);
    m_ascent = TTF_FontAscent(font);
    int side = kAtlasStart;
    while (side < kAtlasMax && side < m_height * 4) side *= 2;
    m_atlas = std::make_shared<Texture>(side, side, 0x00FFFFFFu);
}

Font::~Font() = default;

TTF_Font* Font::Face() const {
    // Every Font is made from the cache's face at a size it took; a size taken once is taken again.
    Select(Cache(), m_size, m_bold);
    return m_face;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    const int side = m_atlas->width();
    if (m_shelfX + w + kPad > side) {
        m_shelfY += m_shelfH + kPad;
        m_shelfX = 0;
        m_shelfH = 0;
    }
    if (m_shelfY + h + kPad > m_atlas->height() || w + kPad > side) return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + kPad;
    m_shelfH = std::max(m_shelfH, h);
    return true;
}

void Font::Grow() {
    // Doubles the atlas keeping every glyph where it is (top-left): only texture-unit
    // coordinates change.
    const int oldW = m_atlas->width(), oldH = m_atlas->height();
    Texture grown(oldW * 2, oldH * 2, 0x00FFFFFFu);
    for (int y = 0; y < oldH; ++y)
        std::memcpy(&grown.pixels()[static_cast<std::size_t>(y) * grown.width()], &m_atlas->pixels()[static_cast<std::size_t>(y) * oldW],
                    static_cast<std::size_t>(oldW) * sizeof(Pixel));
    // Keep the shared object (sprites and meshes hold it) and swap its contents.
    *m_atlas = std::move(grown);
    m_atlas->MarkChanged();
    ++m_generation;
    // The old shelves stay valid; new glyphs go below them, over the full new width.
    m_shelfX = 0;
    m_shelfY += m_shelfH + kPad;
    m_shelfH = 0;
}

const Glyph& Font::GetGlyph(char32_t cp) {
    if (auto it = m_glyphs.find(cp); it != m_glyphs.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font* face = Face();
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        advance = m_size / 2;
    }
    g.advance = advance;
    g.present = TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) != 0;
    const bool blank = cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == U'\n' || cp == U'\r';
    if (!blank) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), white);
        if (s) {
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                int x = 0, y = 0;
                bool packed = Pack(argb->w, argb->h, x, y);
                while (!packed && m_atlas->width() < kAtlasMax) {
                    Grow();
                    packed = Pack(argb->w, argb->h, x, y);
                }
                if (!packed) {
                    // The atlas is full at its largest: the glyph is laid out but not drawn.
                    if (argb != s) SDL_FreeSurface(argb);
                    SDL_FreeSurface(s);
                    return m_glyphs.emplace(cp, g).first->second;
                }
                g.x = x;
                g.y = y;
                g.width = argb->w;
                g.height = argb->h;
                SDL_LockSurface(argb);
                for (int row = 0; row < argb->h && y + row < m_atlas->height(); ++row) {
                    const auto* src = reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
                    for (int col = 0; col < argb->w && x + col < m_atlas->width(); ++col)
                        m_atlas->Set(x + col, y + row, (src[col] & 0xFF000000u) | 0x00FFFFFFu);
                }
                SDL_UnlockSurface(argb);
                m_atlas->MarkChanged();
                if (argb != s) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
    }
    return m_glyphs.emplace(cp, g).first->second;
}

}  // namespace engine
