#include "engine/render/sdl/SdlPainter.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <tuple>
#include <type_traits>
#include <utility>
#include <cmath>
#include <cstring>

#include <SDL.h>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/BandPool.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// static_cast<int>(std::lround(v)), inline: halves go away from zero. Below 2^22 the
// truncation and what it leaves are exact; a frame rounds a few coordinates per quad, and the
// library call was a tenth of finding what to draw.
inline int RoundToInt(float v) {
    if (!(std::fabs(v) < 4194304.0f)) return static_cast<int>(std::lround(v));
    const int t = static_cast<int>(v);
    const float rest = v - static_cast<float>(t);
    return t + (rest >= 0.5f) - (rest <= -0.5f);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* target)
    : m_renderer(renderer), m_target(target), m_stripe([this](int stripe) { DoStripe(stripe); }),
      m_follow([this](int job) { FollowBlits(job); }) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlPainter::~SdlPainter() {
    for (auto& [uid, e] : m_textures) DropSdlCopies(e);
}

std::size_t SdlPainter::sdlCopies() const {
    std::size_t n = 0;
    for (const auto& [uid, e] : m_textures) n += (e.texture != nullptr) + (e.small != nullptr);
    return n;
}

void SdlPainter::DropSdlCopies(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.small) SDL_DestroyTexture(e.small);
    e.texture = e.small = nullptr;
}

// SDL's software triangle filler fails on textures much over 512 × 512 pixels; triangles
// (rotated, radial or effect meshes) sample a reduced copy there instead.
constexpr int kSoftwareTriangleTextureMax = 512;

SDL_Texture* SdlPainter::SmallTextureFor(const Texture& texture) {
    auto it = m_textures.find(texture.uid());
    if (it == m_textures.end()) return nullptr;
    Entry& e = it->second;
    if (texture.width() <= kSoftwareTriangleTextureMax && texture.height() <= kSoftwareTriangleTextureMax) return SdlTextureOf(texture);
    const float k = std::min(float(kSoftwareTriangleTextureMax) / texture.width(), float(kSoftwareTriangleTextureMax) / texture.height());
    const int w = std::max(1, int(texture.width() * k)), h = std::max(1, int(texture.height() * k));
    if (!e.small) {
        e.small = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.small) return nullptr;
        SDL_SetTextureBlendMode(e.small, SDL_BLENDMODE_BLEND);
        e.smallVersion = 0;
    }
    if (e.smallVersion != texture.version()) {
        std::vector<Pixel> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<std::size_t>(y) * w + x] = texture.At(std::min(texture.width() - 1, int(x / k)), std::min(texture.height() - 1, int(y / k)));
        SDL_UpdateTexture(e.small, nullptr, px.data(), w * 4);
        e.smallVersion = texture.version();
    }
    return e.small;
}

SDL_Texture* SdlPainter::SdlTextureOf(const Texture& texture) {
    auto it = m_textures.find(texture.uid());
    if (it == m_textures.end()) return nullptr;
    Entry& e = it->second;
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        if (!e.texture) {
            Log::Error(std::string("SdlPainter: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.textureVersion = 0;
    }
    if (e.textureVersion != texture.version()) {
        SDL_UpdateTexture(e.texture, nullptr, texture.pixels().data(), texture.width() * 4);
        e.textureVersion = texture.version();
    }
    return e.texture;
}

const SdlPainter::Entry* SdlPainter::EntryFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = m_textures[texture->uid()];
    if (e.width != texture->width() || e.height != texture->height()) {
        DropSdlCopies(e);  // of the old size
        e.width = texture->width();
        e.height = texture->height();
        e.version = 0;
    }
    // Set only when it is another: an assignment is two atomic count changes, on every
    // drawing of every frame.
    if (e.source.owner_before(texture) || texture.owner_before(e.source)) e.source = texture;
    if (e.version != texture->version()) {
        e.version = texture->version();
        e.opaque = std::all_of(texture->pixels().begin(), texture->pixels().end(), [](Pixel p) { return (p >> 24) == 0xFF; });
        // A shot, a glow or an icon is mostly transparent edges: blitting only the part that
        // has pixels saves most of its cost.
        const int w = texture->width(), h = texture->height();
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        if (e.opaque) {
            x0 = y0 = 0, x1 = w, y1 = h;
        } else {
            const Pixel* px = texture->pixels().data();
            for (int y = 0; y < h; ++y) {
                const Pixel* row = px + static_cast<std::size_t>(y) * w;
                int first = 0;
                while (first < w && (row[first] >> 24) == 0) ++first;
                if (first == w) continue;
                int last = w - 1;
                while ((row[last] >> 24) == 0) --last;
                x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
                y0 = std::min(y0, y), y1 = y + 1;
            }
        }
        e.visibleX0 = x0, e.visibleY0 = y0, e.visibleX1 = x1, e.visibleY1 = y1;
    }
    return &e;
}

void SdlPainter::Purge() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Gone, or grown into a new texture under a new id (glyph atlases).
        const auto source = it->second.source.lock();
        if (!source || source->uid() != it->first) {
            DropSdlCopies(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    // Copies of pictures gone, or not drawn for a while.
    constexpr int kKeptFrames = 120;
    const std::size_t bytesBefore = m_preparedBytes;
    for (auto it = m_tinted.begin(); it != m_tinted.end();) {
        const bool gone = !m_textures.count(it->first);
        auto& list = it->second;
        for (std::size_t i = 0; i < list.size();) {
            if (gone || m_frame - list[i]->picture.lastUsed > kKeptFrames) {
                m_preparedBytes -= list[i]->picture.Bytes();
                list[i] = std::move(list.back());
                list.pop_back();
            } else {
                ++i;
            }
        }
        it = list.empty() ? m_tinted.erase(it) : std::next(it);
    }
    auto drop = [&](auto& copies) {
        for (auto it = copies.begin(); it != copies.end();) {
            if (!m_textures.count(it->second.uid) || m_frame - it->second.picture.lastUsed > kKeptFrames) {
                m_preparedBytes -= it->second.picture.Bytes();
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(m_scaled);
    drop(m_composites);
    for (auto it = m_asked.begin(); it != m_asked.end();) it = m_frame - it->second > kKeptFrames ? m_asked.erase(it) : std::next(it);
    if (m_preparedBytes != bytesBefore) ForgetPlaced();
    // What reads a copy that went is drawn anew anyway.
    for (auto it = m_recordings.begin(); it != m_recordings.end();) {
        const Recording& r = it->second;
        const bool stale = r.generation != m_placedGeneration || m_frame - r.lastUsed > kKeptFrames;
        it = stale ? m_recordings.erase(it) : std::next(it);
    }
}

void SdlPainter::SubmitClipped(const Rect& clip) {
    // `clip` is in output pixels.
    SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
               static_cast<int>(std::ceil(clip.x + clip.width)) - static_cast<int>(std::floor(clip.x)),
               static_cast<int>(std::ceil(clip.y + clip.height)) - static_cast<int>(std::floor(clip.y))};
    if (r.w <= 0 || r.h <= 0) return;
    if (m_target) {
        if (m_sdlPending) {
            SDL_RenderFlush(m_renderer);
            m_sdlPending = false;
        }
        if (m_texture) {
            auto it = m_textures.find(m_texture->uid());
            const bool opaque = it != m_textures.end() && it->second.opaque;
            m_entry = it != m_textures.end() ? &it->second : nullptr;
            if (m_composite) {
                const Prepared& c = *m_composite;
                const int x0 = std::max({r.x, 0, m_compX}), y0 = std::max({r.y, 0, m_compY});
                const int x1 = std::min({r.x + r.w, m_target->w, m_compX + c.width}), y1 = std::min({r.y + r.h, m_target->h, m_compY + c.height});
                if (x0 < x1 && y0 < y1) {
                    Blit b{Blit::kPrepared, x0, y0, x1, y1};
                    b.prepared = &c;
                    b.offX = -m_compX, b.offY = -m_compY;
                    m_blits.push_back(b);
                    Added();
                }
            } else {
                for (Quad& q : m_quads) AddQuad(q, r, opaque);
            }
        } else {
            for (const Quad& q : m_quads) {
                const int x0 = std::max({r.x, 0, RoundToInt(q.x)});
                const int y0 = std::max({r.y, 0, RoundToInt(q.y)});
                const int x1 = std::min({r.x + r.w, RoundToInt(q.x + q.w), m_target->w});
                const int y1 = std::min({r.y + r.h, RoundToInt(q.y + q.h), m_target->h});
                AddColour(x0, y0, x1, y1, (std::uint32_t(q.a) << 24) | (std::uint32_t(q.r) << 16) | (std::uint32_t(q.g) << 8) | q.b);
            }
        }
        for (const Slanted& q : m_slanted) AddSlanted(q, r);
        // SDL draws the triangles into the target after what lies below them.
        if (!m_indices.empty()) DoBlits();
    }
    // SDL draws the rest, through its own copy of the picture.
    if (m_target && m_indices.empty()) return;
    SDL_Texture* tex = nullptr;
    if (m_texture && !m_target && !(tex = SdlTextureOf(*m_texture))) return;
    SDL_RenderSetClipRect(m_renderer, &r);
    for (const Quad& q : m_quads) {
        if (m_target) break;
        m_sdlPending = true;
        const SDL_FRect dst{q.x, q.y, q.w, q.h};
        if (!tex) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, q.r, q.g, q.b, q.a);
            SDL_RenderFillRectF(m_renderer, &dst);
            continue;
        }
        SDL_SetTextureColorMod(tex, q.r, q.g, q.b);
        SDL_SetTextureAlphaMod(tex, q.a);
        const SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
        const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip) SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    }
    if (!m_indices.empty()) {
        SDL_Texture* triTex = nullptr;
        if (m_texture) {
            triTex = m_software ? SmallTextureFor(*m_texture) : SdlTextureOf(*m_texture);
            if (!triTex) return;
        }
        if (triTex) {
            SDL_SetTextureColorMod(triTex, 255, 255, 255);
            SDL_SetTextureAlphaMod(triTex, 255);
        }
        const int n = static_cast<int>(m_xy.size() / 2);
        m_sdlPending = true;
        SDL_RenderGeometryRaw(m_renderer, triTex, m_xy.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(m_colors.data()),
                              sizeof(int), m_uv.data(), 2 * sizeof(float), n, m_indices.data(), static_cast<int>(m_indices.size()),
                              sizeof(int));
    }
}

// x·y/255, rounded: a white or opaque factor leaves the other as it is.
static inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// A source pixel times a colour (straight alpha); the alpha in the top byte.
static inline std::uint32_t Tint(std::uint32_t s, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma) {
    return (Mul255(s >> 24, ma) << 24) | (Mul255((s >> 16) & 0xFF, mr) << 16) | (Mul255((s >> 8) & 0xFF, mg) << 8) | Mul255(s & 0xFF, mb);
}

// One pixel of "over" blending (straight alpha).
static inline void BlendPixel(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return;
    if (a >= 255) {
        d = s | 0xFF000000u;
        return;
    }
    const std::uint32_t dd = d, ia = 255 - a;
    const std::uint32_t rb = ((s & 0xFF00FFu) * a + (dd & 0xFF00FFu) * ia) >> 8;
    const std::uint32_t g = ((s & 0x00FF00u) * a + (dd & 0x00FF00u) * ia) >> 8;
    const std::uint32_t outA = a + (((dd >> 24) * ia + 255) >> 8);
    d = (outA << 24) | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// One row of "over" blending (straight alpha) of source pixels, taken consecutively or
// through a column map, multiplied by a colour unless Plain.
template <bool Plain>
static inline void BlendRow(std::uint32_t* __restrict d, const Pixel* __restrict src, const int* __restrict map, int n,
                            std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t s = map ? src[map[i]] : src[i];
        if ((s >> 24) == 0) continue;  // most of a glyph's or a shot's box
        if constexpr (!Plain) s = Tint(s, mr, mg, mb, ma);
        BlendPixel(d[i], s);
    }
}

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZORBITS_BLEND_AVX2 1
// BlendRun eight pixels at a time, for processors with AVX2: every step works within each
// half of the register, as the four-pixel loop does within its one.
// Four pixels of sixteen-bit channels (source, target, alpha): their "over".
__attribute__((target("avx2"))) static inline __m256i Blend8Half(__m256i sh, __m256i dh, __m256i ah, __m256i ff, __m256i colourLanes,
                                                                 __m256i alphaRound) {
    const __m256i ia = _mm256_sub_epi16(ff, ah);
    __m256i t = _mm256_and_si256(_mm256_mullo_epi16(sh, ah), colourLanes);
    t = _mm256_add_epi16(_mm256_add_epi16(t, _mm256_mullo_epi16(dh, ia)), alphaRound);
    return _mm256_add_epi16(_mm256_srli_epi16(t, 8), _mm256_andnot_si256(colourLanes, ah));
}

// Eight pixels' "over": those marked `none` (no alpha) keep the target's pixel.
__attribute__((target("avx2"))) static inline __m256i Blend8(__m256i s, __m256i dv, __m256i a32, __m256i none) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255), ff = _mm256_set1_epi16(255);
    const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i alphaRound = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
    const __m256i lo = Blend8Half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi32(a16, a16), ff,
                                  colourLanes, alphaRound);
    const __m256i hi = Blend8Half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi32(a16, a16), ff,
                                  colourLanes, alphaRound);
    __m256i out = _mm256_packus_epi16(lo, hi);
    const __m256i opaque = _mm256_cmpeq_epi32(a32, full);
    out = _mm256_or_si256(_mm256_and_si256(opaque, s), _mm256_andnot_si256(opaque, out));
    return _mm256_or_si256(_mm256_and_si256(none, dv), _mm256_andnot_si256(none, out));
}

// The first `left` (below eight) pixels of `out`, written four, two and one at a time.
__attribute__((target("avx2"))) static inline void StoreFirst(std::uint32_t* to, __m256i out, int left) {
    __m128i part = _mm256_castsi256_si128(out);
    if (left & 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), part);
        part = _mm256_extracti128_si256(out, 1);
        to += 4;
    }
    if (left & 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), part);
        part = _mm_srli_si128(part, 8);
        to += 2;
    }
    if (left & 1) *to = static_cast<std::uint32_t>(_mm_cvtsi128_si32(part));
}

// Eight pixels' bytes (B, G, R, A) times the tint's as sixteen-bit lanes, each rounded as
// Mul255 rounds it (x·y + 128 and what it adds stay below 2^16).
__attribute__((target("avx2"))) static inline __m256i Mul255x16(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
__attribute__((target("avx2"))) static inline __m256i Tint8(__m256i s, __m256i tint16) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(Mul255x16(_mm256_unpacklo_epi8(s, zero), tint16), Mul255x16(_mm256_unpackhi_epi8(s, zero), tint16));
}

// The whole of BlendRun (Tinted: of BlendRow<false>) for processors with AVX2, eight pixels at
// a time. The last few are read through a mask (lanes past the run read as pixels without
// alpha) and written four, two and one at a time: a glyph's short runs take one step each,
// not a loop of single pixels.
template <bool Tinted>
__attribute__((target("avx2"))) static void BlendRun8(std::uint32_t* __restrict d, const Pixel* __restrict src, int n,
                                                      std::uint32_t tint = 0) {
    const __m256i zero = _mm256_setzero_si256();
    // The tint's channels in the order of a pixel's bytes, one per sixteen-bit lane.
    const __m256i tint16 = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(tint)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if constexpr (Tinted) s = Tint8(s, tint16);
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i none = _mm256_cmpeq_epi32(a32, zero);
        if (_mm256_movemask_epi8(none) == -1) continue;
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Blend8(s, dv, a32, none));
    }
    const int left = n - i;
    if (left == 0) return;
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
    if constexpr (Tinted) s = Tint8(s, tint16);
    const __m256i a32 = _mm256_srli_epi32(s, 24);
    const __m256i none = _mm256_cmpeq_epi32(a32, zero);
    if (_mm256_movemask_epi8(none) == -1) return;
    const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), mask);
    StoreFirst(d + i, Blend8(s, dv, a32, none), left);
}

static bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// BlendRow<true> over consecutive pixels, four at a time where the processor has SSE2 (every
// x86-64 does), eight where it has AVX2: the same arithmetic, lane by lane.
static void BlendRun(std::uint32_t* __restrict d, const Pixel* __restrict src, int n) {
    int i = 0;
#if defined(ZORBITS_BLEND_AVX2)
    if (HasAvx2()) {
        BlendRun8<false>(d, src, n);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), ff = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);  // B, G, R of each pixel, not A
    const __m128i alphaRound = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a32, zero);
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        auto half = [&](__m128i sh, __m128i dh, __m128i ah) {
            const __m128i ia = _mm_sub_epi16(ff, ah);
            __m128i t = _mm_and_si128(_mm_mullo_epi16(sh, ah), colourLanes);
            t = _mm_add_epi16(_mm_add_epi16(t, _mm_mullo_epi16(dh, ia)), alphaRound);
            return _mm_add_epi16(_mm_srli_epi16(t, 8), _mm_andnot_si128(colourLanes, ah));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi32(a16, a16));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi32(a16, a16));
        __m128i out = _mm_packus_epi16(lo, hi);
        const __m128i opaque = _mm_cmpeq_epi32(a32, full);
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(none, dv), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    if (i < n) BlendRow<true>(d + i, src + i, nullptr, n - i, 255, 255, 255, 255);
}

// BlendRow<false> over consecutive pixels: each tinted, then blended; eight at a time where
// the processor has AVX2.
static void BlendTintedRun(std::uint32_t* __restrict d, const Pixel* __restrict src, int n, std::uint32_t tint) {
#if defined(ZORBITS_BLEND_AVX2)
    if (HasAvx2()) {
        BlendRun8<true>(d, src, n, tint);
        return;
    }
#endif
    BlendRow<false>(d, src, nullptr, n, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF, tint >> 24);
}

// One colour over n pixels: a fill where it is opaque, else blended as BlendRun does.
static void BlendColour(std::uint32_t* d, Pixel colour, int n) {
    if ((colour >> 24) == 255) {
        std::fill(d, d + n, colour);
        return;
    }
    // As many of the colour as the run takes: a turned shot's rows are a few dozen pixels.
    constexpr int kChunk = 64;
    Pixel row[kChunk];
    std::fill(row, row + std::min(kChunk, n), colour);
    for (int i = 0; i < n; i += kChunk) BlendRun(d + i, row, std::min(kChunk, n - i));
}

void SdlPainter::FindRuns(Prepared& p) {
    p.runs.clear();
    p.rowStart.assign(static_cast<std::size_t>(p.height) + 1, 0);
    // Opaque stretches shorter than this stay in a blended run, and blended runs this close
    // are one run, the clear pixels between them left as they are: a glyph's row is a few
    // short strokes, and a call for each cost more than blending them, gaps and all.
    constexpr int kShortestCopy = 16, kLongestGap = 16;
    thread_local std::vector<std::pair<int, int>> longest;  // per row, its longest opaque stretch
    longest.assign(static_cast<std::size_t>(p.height), {0, 0});
    for (int y = 0; y < p.height; ++y) {
        p.rowStart[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(p.runs.size());
        auto& [lx0, lx1] = longest[static_cast<std::size_t>(y)];
        const Pixel* row = p.pixels + static_cast<std::size_t>(y) * p.width;
        int x = 0;
        while (x < p.width) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int e = x;
            while (e < p.width && (row[e] >> 24) != 0) ++e;
            // [x, e) has alpha everywhere: long opaque stretches are copies, the rest blends.
            int i = x, mixed = x;
            while (i < e) {
                if ((row[i] >> 24) != 0xFF) {
                    ++i;
                    continue;
                }
                int o = i;
                while (o < e && (row[o] >> 24) == 0xFF) ++o;
                if (o - i > lx1 - lx0) lx0 = i, lx1 = o;
                if (o - i >= kShortestCopy) {
                    if (i > mixed) p.runs.push_back({mixed, i, false});
                    p.runs.push_back({i, o, true});
                    mixed = o;
                }
                i = o;
            }
            if (e > mixed) p.runs.push_back({mixed, e, false});
            x = e;
        }
        const std::size_t rowFirst = p.rowStart[static_cast<std::size_t>(y)];
        std::size_t kept = rowFirst;
        for (std::size_t k = rowFirst; k < p.runs.size(); ++k) {
            const Run r = p.runs[k];
            Run* before = kept > rowFirst ? &p.runs[kept - 1] : nullptr;
            if (before && !before->opaque && !r.opaque && r.x0 - before->x1 <= kLongestGap) before->x1 = r.x1;
            else p.runs[kept++] = r;
        }
        p.runs.resize(kept);
    }
    p.rowStart[static_cast<std::size_t>(p.height)] = static_cast<std::uint32_t>(p.runs.size());
    // What it hides of the pictures under it: the largest box of rows whose longest opaque
    // stretches all span it (found once per copy; a box narrower or lower than a tile hides
    // no tile).
    p.coreX0 = p.coreY0 = p.coreX1 = p.coreY1 = 0;
    if (p.width < kTile || p.height < kTile) return;
    long best = 0;
    for (int top = 0; top < p.height; ++top) {
        int x0 = longest[static_cast<std::size_t>(top)].first, x1 = longest[static_cast<std::size_t>(top)].second;
        for (int y = top; y < p.height && x1 - x0 >= kTile; ++y) {
            x0 = std::max(x0, longest[static_cast<std::size_t>(y)].first);
            x1 = std::min(x1, longest[static_cast<std::size_t>(y)].second);
            if (static_cast<long>(x1 - x0) * (p.height - top) <= best) break;  // cannot do better from here
            if (static_cast<long>(x1 - x0) * (y + 1 - top) > best) {
                best = static_cast<long>(x1 - x0) * (y + 1 - top);
                p.coreX0 = x0, p.coreX1 = x1, p.coreY0 = top, p.coreY1 = y + 1;
            }
        }
    }
}

bool SdlPainter::Ask(std::uint64_t key) {
    auto [it, added] = m_asked.try_emplace(key, m_frame);
    const bool earlier = !added && it->second != m_frame;
    it->second = m_frame;
    return earlier;
}

// The slot of a table of `slots` (a power of two) for a hash: its bits stirred, the high ones
// taken (a hash whose low bits follow few of its words would crowd a few slots).
static std::size_t SlotOf(std::uint64_t h, std::size_t slots) {
    h ^= h >> 31;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> (64 - std::countr_zero(slots)));
}

static std::uint64_t HashMix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

const SdlPainter::Prepared* SdlPainter::TintedFor(std::uint32_t color) {
    const Texture& src = *m_texture;
    const bool white = color == 0xFFFFFFFFu;
    auto& list = m_tinted[src.uid()];
    Tinted* t = nullptr;
    for (auto& kept : list)
        if (kept->color == color) t = kept.get();
    if (t && t->version == src.version() && (!white || t->picture.pixels == src.pixels().data())) {
        t->picture.lastUsed = m_frame;
        return &t->picture;
    }
    if (!t && !Ask(HashMix(HashMix(src.uid(), src.version()), color))) return nullptr;
    Prepared p;
    p.width = src.width();
    p.height = src.height();
    if (white) {
        p.pixels = src.pixels().data();
    } else {
        const std::uint32_t mr = (color >> 16) & 0xFF, mg = (color >> 8) & 0xFF, mb = color & 0xFF, ma = color >> 24;
        p.own.resize(src.pixels().size());
        for (std::size_t i = 0; i < p.own.size(); ++i) {
            const Pixel s = src.pixels()[i];
            p.own[i] = (s >> 24) == 0 ? 0 : Tint(s, mr, mg, mb, ma);
        }
        p.pixels = p.own.data();
    }
    FindRuns(p);
    const std::size_t before = t ? t->picture.Bytes() : 0;
    if (m_preparedBytes - before + p.Bytes() > kPreparedBudget) return nullptr;
    if (!t) {
        list.push_back(std::make_unique<Tinted>());
        t = list.back().get();
        t->color = color;
    }
    // A copy whose texture changed is made again in place: quads of this frame may point at it.
    m_preparedBytes = m_preparedBytes - before + p.Bytes();
    t->version = src.version();
    t->picture = std::move(p);
    t->picture.lastUsed = m_frame;
    if (!white) t->picture.pixels = t->picture.own.data();
    return &t->picture;
}

const SdlPainter::Prepared* SdlPainter::ScaledFor(std::uint32_t color, const std::vector<int>& columns, const std::vector<int>& rows,
                                                  bool consecutive) {
    const Texture& src = *m_texture;
    std::uint64_t h = HashMix(HashMix(HashMix(HashMix(src.uid(), src.version()), color), columns.size()), rows.size());
    // Maps that follow one another are known by where they start (a glyph of an atlas).
    if (consecutive) {
        h = HashMix(HashMix(h, static_cast<std::uint32_t>(columns[0])), static_cast<std::uint32_t>(rows[0]));
    } else {
        for (int c : columns) h = HashMix(h, static_cast<std::uint32_t>(c));
        for (int r : rows) h = HashMix(h, static_cast<std::uint32_t>(r));
    }
    if (auto it = m_scaled.find(h); it != m_scaled.end()) {
        Scaled& e = it->second;
        if (e.uid == src.uid() && e.version == src.version() && e.color == color && e.columns == columns && e.rows == rows) {
            e.picture.lastUsed = m_frame;
            return &e.picture;
        }
        // Another picture under the same hash (left as it is), or this one before its
        // texture changed (made again: no quad of this frame can point at that one).
        if (e.uid != src.uid() || e.version == src.version()) return nullptr;
        m_preparedBytes -= e.picture.Bytes();
        m_scaled.erase(it);
        ForgetPlaced();
    }
    const std::size_t bytes = columns.size() * rows.size() * sizeof(Pixel);
    if (!Ask(h) || m_preparedBytes + bytes > kPreparedBudget) return nullptr;
    Scaled e;
    e.uid = src.uid();
    e.version = src.version();
    e.color = color;
    e.columns = columns;
    e.rows = rows;
    Prepared& p = e.picture;
    p.lastUsed = m_frame;
    p.width = static_cast<int>(columns.size());
    p.height = static_cast<int>(rows.size());
    p.own.resize(static_cast<std::size_t>(p.width) * p.height);
    const bool white = color == 0xFFFFFFFFu;
    const std::uint32_t mr = (color >> 16) & 0xFF, mg = (color >> 8) & 0xFF, mb = color & 0xFF, ma = color >> 24;
    for (int y = 0; y < p.height; ++y) {
        const Pixel* srow = src.pixels().data() + static_cast<std::size_t>(rows[static_cast<std::size_t>(y)]) * src.width();
        Pixel* out = p.own.data() + static_cast<std::size_t>(y) * p.width;
        for (int x = 0; x < p.width; ++x) {
            const Pixel s = srow[columns[static_cast<std::size_t>(x)]];
            out[x] = white || (s >> 24) == 0 ? s : Tint(s, mr, mg, mb, ma);
        }
    }
    p.pixels = p.own.data();
    FindRuns(p);
    m_preparedBytes += p.Bytes();
    auto [it, added] = m_scaled.emplace(h, std::move(e));
    return &it->second.picture;
}

// Output pixel (x, y) takes the picture's pixel (x + offX, y + offY).
void SdlPainter::BlitPrepared(const Out& out, const Prepared& p, int offX, int offY, int x0, int y0, int x1, int y1, std::uint32_t tint) {
    std::uint8_t* base = out.base;
    const int from = x0 + offX, to = x1 + offX;
    for (int y = y0; y < y1; ++y) {
        const int py = y + offY;
        const Run* first = p.runs.data() + p.rowStart[static_cast<std::size_t>(py)];
        const Run* last = p.runs.data() + p.rowStart[static_cast<std::size_t>(py) + 1];
        if (first == last) continue;
        const Run* r = first;
        if (last - first > 4) r = std::partition_point(first, last, [&](const Run& run) { return run.x1 <= from; });
        const Pixel* srow = p.pixels + static_cast<std::size_t>(py) * p.width;
        std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * out.pitch);
        for (; r != last && r->x0 < to; ++r) {
            const int a = std::max(r->x0, from), b = std::min(r->x1, to);
            if (a >= b) continue;
            if (tint) BlendTintedRun(drow + a - offX, srow + a, b - a, tint);
            else if (r->opaque) std::memcpy(drow + a - offX, srow + a, static_cast<std::size_t>(b - a) * 4);
            else BlendRun(drow + a - offX, srow + a, b - a);
        }
    }
}

// Nearest-neighbour scaled copy with straight-alpha "over" blending and a colour multiply,
// into the target surface, inside `clip`.
SdlPainter::Placed SdlPainter::PlacedOf(const Quad& q, const Texture& t) {
    Placed k;
    std::memset(&k, 0, sizeof k);  // padding too: keys compare and hash as bytes
    k.uid = t.uid();
    k.version = t.version();
    k.color = (std::uint32_t(q.a) << 24) | (std::uint32_t(q.r) << 16) | (std::uint32_t(q.g) << 8) | q.b;
    k.x = q.x, k.y = q.y, k.w = q.w, k.h = q.h;
    k.srcX = q.srcX, k.srcY = q.srcY, k.srcW = q.srcW, k.srcH = q.srcH;
    k.flips = (q.flipX ? 1 : 0) | (q.flipY ? 2 : 0);
    k.spare = 0;
    static_assert(sizeof(Placed) == 8 + 2 * 4 + 4 * 4 + 6 * 4, "no padding");
    return k;
}

bool SdlPainter::Placed::operator==(const Placed& o) const { return std::memcmp(this, &o, sizeof o) == 0; }

std::size_t SdlPainter::PlacedHash::operator()(const Placed& k) const {
    std::uint64_t words[sizeof(Placed) / 8 + 1] = {};
    std::memcpy(words, &k, sizeof k);
    std::uint64_t h = 0;
    for (std::uint64_t w : words) h = HashMix(h, w);
    return static_cast<std::size_t>(h);
}

// Output pixels from..to along one axis → source pixels, as the direct loops take them; true
// when they follow one another.
static bool MapAxis(int from, int to, float at, float k, int src0, int srcLen, bool flip, int size, std::vector<int>& out) {
    out.resize(static_cast<std::size_t>(to - from));
    bool consecutive = true;
    for (int i = from; i < to; ++i) {
        int s = std::clamp(static_cast<int>((i + 0.5f - at) * k), 0, srcLen - 1);
        if (flip) s = srcLen - 1 - s;
        const int c = std::clamp(src0 + s, 0, size - 1);
        if (i > from && c != out[static_cast<std::size_t>(i - from - 1)] + 1) consecutive = false;
        out[static_cast<std::size_t>(i - from)] = c;
    }
    return consecutive;
}

// One pixel of straight-alpha "over" into a picture that may be see-through itself.
static inline void Over(Pixel& d, Pixel s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 0) return;
    const std::uint32_t da = d >> 24;
    if (sa == 255 || da == 0) {
        d = s;
        return;
    }
    const std::uint32_t keep = da * (255 - sa);       // the picture's share, × 255
    const std::uint32_t outA255 = sa * 255 + keep;     // the result's alpha, × 255
    auto channel = [&](int shift) {
        const std::uint32_t c = ((s >> shift) & 0xFF) * sa * 255 + ((d >> shift) & 0xFF) * keep;
        return (c + outA255 / 2) / outA255;
    };
    d = (((outA255 + 127) / 255) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

int SdlPainter::StraightStart(int from, int to, float at, int src0, int srcLen, int size) {
    // A text's glyphs share their rows and columns with their outline's copies, and stay in
    // their columns as they rise: each axis is mapped once.
    // Kept in a table of one slot per hash: a look-up is one comparison, and a place taken by
    // another axis is mapped again.
    const Axis key{at, from, to, src0, srcLen, size};
    if (m_axes.empty()) m_axes.resize(kAxisSlots);
    AxisSlot& slot = m_axes[SlotOf(AxisHash{}(key), kAxisSlots)];
    if (slot.used && slot.key == key) return slot.start;
    slot.key = key;
    slot.used = true;
    slot.start = MapAxis(from, to, at, 1.0f, src0, srcLen, false, size, m_columns) ? m_columns[0] : -1;
    return slot.start;
}

const SdlPainter::Prepared* SdlPainter::CompositeFor() {
    if (!m_target || !m_texture || m_quads.size() < 2 || !m_indices.empty() || !m_slanted.empty()) return nullptr;
    const Texture& src = *m_texture;
    // Each quad at its size, its pixels following one another in the texture: where it lands
    // (whole pixels), where it reads and its colour.
    struct Piece {
        int x0, y0, w, h, col0, row0;
        std::uint32_t color;
    };
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    int bx0 = INT32_MAX, by0 = INT32_MAX, bx1 = INT32_MIN, by1 = INT32_MIN;
    for (const Quad& q : m_quads) {
        if (q.flipX || q.flipY || q.w != static_cast<float>(q.srcW) || q.h != static_cast<float>(q.srcH)) return nullptr;
        const int qx0 = RoundToInt(q.x), qx1 = RoundToInt(q.x + q.w);
        const int qy0 = RoundToInt(q.y), qy1 = RoundToInt(q.y + q.h);
        if (qx1 <= qx0 || qy1 <= qy0) continue;
        const int col0 = StraightStart(qx0, qx1, q.x, q.srcX, q.srcW, src.width());
        const int row0 = StraightStart(qy0, qy1, q.y, q.srcY, q.srcH, src.height());
        if (col0 < 0 || row0 < 0) return nullptr;
        pieces.push_back({qx0, qy0, qx1 - qx0, qy1 - qy0, col0, row0,
                          (std::uint32_t(q.a) << 24) | (std::uint32_t(q.r) << 16) | (std::uint32_t(q.g) << 8) | q.b});
        bx0 = std::min(bx0, qx0), by0 = std::min(by0, qy0), bx1 = std::max(bx1, qx1), by1 = std::max(by1, qy1);
    }
    constexpr long kLargestComposite = 256 * 256;
    if (pieces.size() < 2 || static_cast<long>(bx1 - bx0) * (by1 - by0) > kLargestComposite) return nullptr;
    m_compX = bx0, m_compY = by0;
    thread_local std::vector<std::int32_t> key;
    key.clear();
    std::uint64_t h = HashMix(src.uid(), src.version());
    for (const Piece& p : pieces) {
        const std::int32_t words[7] = {p.x0 - bx0, p.y0 - by0, p.w, p.h, p.col0, p.row0, static_cast<std::int32_t>(p.color)};
        for (std::int32_t w : words) {
            key.push_back(w);
            h = HashMix(h, static_cast<std::uint32_t>(w));
        }
    }
    if (auto it = m_composites.find(h); it != m_composites.end()) {
        Composite& c = it->second;
        if (c.uid == src.uid() && c.version == src.version() && c.key == key) {
            c.picture.lastUsed = m_frame;
            return &c.picture;
        }
        if (c.uid != src.uid() || c.version == src.version()) return nullptr;  // another under the same hash
        m_preparedBytes -= c.picture.Bytes();
        m_composites.erase(it);
        ForgetPlaced();
    }
    Composite c;
    c.uid = src.uid();
    c.version = src.version();
    c.key = key;
    Prepared& p = c.picture;
    p.lastUsed = m_frame;
    p.width = bx1 - bx0;
    p.height = by1 - by0;
    if (m_preparedBytes + static_cast<std::size_t>(p.width) * p.height * sizeof(Pixel) > kPreparedBudget) return nullptr;
    p.own.assign(static_cast<std::size_t>(p.width) * p.height, 0);
    for (const Piece& piece : pieces) {
        const std::uint32_t mr = (piece.color >> 16) & 0xFF, mg = (piece.color >> 8) & 0xFF, mb = piece.color & 0xFF, ma = piece.color >> 24;
        const bool white = piece.color == 0xFFFFFFFFu;
        for (int y = 0; y < piece.h; ++y) {
            const Pixel* srow = src.pixels().data() + static_cast<std::size_t>(piece.row0 + y) * src.width() + piece.col0;
            Pixel* out = p.own.data() + static_cast<std::size_t>(piece.y0 - by0 + y) * p.width + (piece.x0 - bx0);
            for (int x = 0; x < piece.w; ++x) {
                const Pixel t = srow[x];
                if ((t >> 24) == 0) continue;
                Over(out[x], white ? t : Tint(t, mr, mg, mb, ma));
            }
        }
    }
    p.pixels = p.own.data();
    FindRuns(p);
    m_preparedBytes += p.Bytes();
    auto [it, added] = m_composites.emplace(h, std::move(c));
    return &it->second.picture;
}

void SdlPainter::Resolve(Quad& q) {
    const Texture& src = *m_texture;
    const Placed placed = PlacedOf(q, src);
    if (m_placed.empty()) m_placed.resize(kPlacedSlots);
    PlacedSlot& slot = m_placed[SlotOf(PlacedHash{}(placed), kPlacedSlots)];
    if (slot.generation == m_placedGeneration && slot.key == placed) {
        q.how = Quad::kPrepared;
        q.prepared = slot.found.prepared;
        q.offX = slot.found.offX;
        q.offY = slot.found.offY;
        q.tint = slot.found.tint;
        return;
    }
    q.how = Quad::kDirect;
    const float kx = q.srcW / q.w, ky = q.srcH / q.h;
    // The whole quad's maps, as the direct loops take them for each pixel: a copy made ready
    // from them draws the same pixels through any clip.
    const int qx0 = RoundToInt(q.x), qx1 = RoundToInt(q.x + q.w);
    const int qy0 = RoundToInt(q.y), qy1 = RoundToInt(q.y + q.h);
    if (qx1 <= qx0 || qy1 <= qy0) return;
    // A picture of one colour stretched over a large area is a fill there.
    const int sx0 = std::clamp(q.srcX, 0, src.width() - 1), sy0 = std::clamp(q.srcY, 0, src.height() - 1);
    const int sw = std::min(q.srcW, src.width() - sx0), sh = std::min(q.srcH, src.height() - sy0);
    if (static_cast<long>(sw) * sh * 4 <= static_cast<long>(qx1 - qx0) * (qy1 - qy0)) {
        const Pixel first = src.pixels()[static_cast<std::size_t>(sy0) * src.width() + sx0];
        bool uniform = true;
        for (int y = sy0; y < sy0 + sh && uniform; ++y) {
            const Pixel* row = src.pixels().data() + static_cast<std::size_t>(y) * src.width() + sx0;
            uniform = std::all_of(row, row + sw, [&](Pixel p) { return p == first; });
        }
        if (uniform) return;
    }
    const bool consecutive = MapAxis(qx0, qx1, q.x, kx, q.srcX, q.srcW, q.flipX, src.width(), m_columns) &
                             MapAxis(qy0, qy1, q.y, ky, q.srcY, q.srcH, q.flipY, src.height(), m_rows);
    const std::uint32_t color = (std::uint32_t(q.a) << 24) | (std::uint32_t(q.r) << 16) | (std::uint32_t(q.g) << 8) | q.b;
    // A picture too large to keep a scaled copy of (a full-screen background) is drawn
    // directly, as are pictures seen for the first time.
    constexpr std::size_t kLargestScaled = 320 * 320;
    constexpr std::size_t kSmallPiece = 64 * 64;
    // A small piece of a larger texture (a glyph of an atlas) gets a copy of its own, whose
    // rows hold its runs alone.
    const std::size_t area = m_columns.size() * m_rows.size();
    // A colour not worth a copy of its own (a hit's flash, a new tint each frame) is laid on
    // the picture's untinted copy as it is drawn, the same pixels as drawing it directly.
    const bool straight = consecutive && !(area <= kSmallPiece && area * 4 <= static_cast<std::size_t>(src.width()) * src.height());
    if (!straight && area > kLargestScaled) return;
    auto copyIn = [&](std::uint32_t c) { return straight ? TintedFor(c) : ScaledFor(c, m_columns, m_rows, consecutive); };
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    q.prepared = copyIn(color);
    q.tint = 0;
    if (!q.prepared && color != kWhite && (q.prepared = copyIn(kWhite))) q.tint = color;
    if (!q.prepared) return;
    q.offX = straight ? m_columns[0] - qx0 : -qx0;
    q.offY = straight ? m_rows[0] - qy0 : -qy0;
    q.how = Quad::kPrepared;
    slot.key = placed;
    slot.found = Found{q.prepared, q.offX, q.offY, q.tint};
    slot.generation = m_placedGeneration;
}

void SdlPainter::AddQuad(Quad& q, const SDL_Rect& clip, bool opaque) {
    const int x0 = std::max(clip.x, RoundToInt(q.x));
    const int y0 = std::max(clip.y, RoundToInt(q.y));
    const int x1 = std::min({clip.x + clip.w, RoundToInt(q.x + q.w), m_target->w});
    const int y1 = std::min({clip.y + clip.h, RoundToInt(q.y + q.h), m_target->h});
    if (x0 >= x1 || y0 >= y1 || q.w <= 0 || q.h <= 0 || q.srcW <= 0 || q.srcH <= 0) return;
    if (q.how == Quad::kUnresolved && m_entry) Resolve(q);
    Blit b{Blit::kPrepared, x0, y0, x1, y1};
    if (q.how == Quad::kPrepared) {
        b.prepared = q.prepared;
        b.offX = q.offX, b.offY = q.offY;
        b.what = q.tint;
        m_blits.push_back(b);
        Added();
        return;
    }
    b.kind = Blit::kQuad;
    b.what = static_cast<std::uint32_t>(m_quadBlits.size());
    QuadBlit qb{q, m_texture, opaque, m_entry != nullptr, 0, 0, 0, 0};
    if (m_entry) qb.visibleX0 = m_entry->visibleX0, qb.visibleY0 = m_entry->visibleY0, qb.visibleX1 = m_entry->visibleX1, qb.visibleY1 = m_entry->visibleY1;
    m_quadBlits.push_back(qb);
    m_blits.push_back(b);
    Added();
}

void SdlPainter::BlitQuad(const Out& out, const QuadBlit& blit, int x0, int y0, int x1, int y1) {
    const Quad& q = blit.q;
    const Texture& src = *blit.texture;
    const bool opaque = blit.opaque;
    if (blit.visibleKnown && !opaque) {
        // Output pixels whose source pixel has no alpha are left as they are: only the span
        // of the picture's visible pixels is visited (a pixel of margin for rounding).
        auto span = [](int visible0, int visible1, int src0, int srcLen, bool flip, float at, float len, int& lo, int& hi) {
            int a = std::clamp(visible0 - src0, 0, srcLen), b = std::clamp(visible1 - src0, 0, srcLen);
            if (flip) std::tie(a, b) = std::pair(srcLen - b, srcLen - a);
            const float k = len / srcLen;
            lo = std::max(lo, static_cast<int>(std::floor(at + a * k)) - 1);
            hi = std::min(hi, static_cast<int>(std::ceil(at + b * k)) + 1);
        };
        span(blit.visibleX0, blit.visibleX1, q.srcX, q.srcW, q.flipX, q.x, q.w, x0, x1);
        span(blit.visibleY0, blit.visibleY1, q.srcY, q.srcH, q.flipY, q.y, q.h, y0, y1);
        if (x0 >= x1 || y0 >= y1) return;
    }
    const float kx = q.srcW / q.w, ky = q.srcH / q.h;
    thread_local std::vector<int> xmap;
    xmap.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int sx = static_cast<int>((x + 0.5f - q.x) * kx);
        sx = std::clamp(sx, 0, q.srcW - 1);
        if (q.flipX) sx = q.srcW - 1 - sx;
        xmap[static_cast<std::size_t>(x - x0)] = std::clamp(q.srcX + sx, 0, src.width() - 1);
    }
    const int* map = xmap.data();
    const int n = x1 - x0;
    std::uint8_t* base = out.base;
    // A picture of one colour stretched over a large area (a dimming layer, a panel's
    // middle): a fill, or one blend per pixel with nothing to look up.
    const int sx0 = std::clamp(q.srcX, 0, src.width() - 1), sy0 = std::clamp(q.srcY, 0, src.height() - 1);
    const int sw = std::min(q.srcW, src.width() - sx0), sh = std::min(q.srcH, src.height() - sy0);
    if (static_cast<long>(sw) * sh * 4 <= static_cast<long>(n) * (y1 - y0)) {
        const Pixel first = src.pixels()[static_cast<std::size_t>(sy0) * src.width() + sx0];
        bool uniform = true;
        for (int y = sy0; y < sy0 + sh && uniform; ++y) {
            const Pixel* row = src.pixels().data() + static_cast<std::size_t>(y) * src.width() + sx0;
            for (int x = 0; x < sw; ++x)
                if (row[x] != first) {
                    uniform = false;
                    break;
                }
        }
        if (uniform) {
            const std::uint32_t s = Tint(first, q.r, q.g, q.b, q.a);
            const std::uint32_t a = s >> 24;
            if (a == 0) return;
            for (int y = y0; y < y1; ++y)
                BlendColour(reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * out.pitch) + x0, s, n);
            return;
        }
    }
    const bool plain = q.r == 255 && q.g == 255 && q.b == 255 && q.a == 255;
    // Unscaled and unflipped: the source columns are consecutive.
    const bool straight = map[n - 1] - map[0] == n - 1 && !q.flipX;
    const std::uint32_t mr = q.r, mg = q.g, mb = q.b, ma = q.a;
    const Pixel* pixels = src.pixels().data();
    for (int y = y0; y < y1; ++y) {
        int sy = static_cast<int>((y + 0.5f - q.y) * ky);
        sy = std::clamp(sy, 0, q.srcH - 1);
        if (q.flipY) sy = q.srcH - 1 - sy;
        sy = std::clamp(q.srcY + sy, 0, src.height() - 1);
        const Pixel* srow = pixels + static_cast<std::size_t>(sy) * src.width();
        std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * out.pitch) + x0;
        if (plain && opaque) {
            if (straight) std::memcpy(drow, srow + map[0], static_cast<std::size_t>(n) * 4);
            else
                for (int i = 0; i < n; ++i) drow[i] = srow[map[i]];
            continue;
        }
        if (plain) {
            if (straight) BlendRow<true>(drow, srow + map[0], nullptr, n, 255, 255, 255, 255);
            else BlendRow<true>(drow, srow, map, n, 255, 255, 255, 255);
        } else {
            if (straight) BlendRow<false>(drow, srow + map[0], nullptr, n, mr, mg, mb, ma);
            else BlendRow<false>(drow, srow, map, n, mr, mg, mb, ma);
        }
    }
}

void SdlPainter::Bounds(const DrawList& list, const DrawCommand& cmd, float sx, float sy) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    if (cmd.geometry.known && cmd.indexCount > 0) {
        // Worked out as the list was built (its far edges within a rounding of the vertices').
        const Rect& b = cmd.geometry.bounds;
        x0 = b.x, y0 = b.y, x1 = b.x + b.width, y1 = b.y + b.height;
    } else {
        const std::uint32_t* idx = &list.indices[cmd.firstIndex];
        for (std::uint32_t k = 0; k < cmd.indexCount; ++k) {
            const Vec2 p = list.vertices[idx[k]].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    m_bx0 = m_viewport.x + x0 * sx, m_bx1 = m_viewport.x + x1 * sx;
    m_by0 = m_viewport.y + (m_screen.y - y1) * sy, m_by1 = m_viewport.y + (m_screen.y - y0) * sy;
}

void SdlPainter::Classify(const DrawList& list, const DrawCommand& cmd, float sx, float sy) {
    m_quads.clear();
    m_slanted.clear();
    // Special materials change the quads' alpha per clip: turned pictures stay triangles there.
    const bool slantable = m_target && (!cmd.material || cmd.material->IsDefault());
    bool slantedOk = false;
    m_xy.clear();
    m_colors.clear();
    m_uv.clear();
    m_indices.clear();
    const float tw = cmd.texture ? float(cmd.texture->width()) : 1.0f, th = cmd.texture ? float(cmd.texture->height()) : 1.0f;
    // Held apart from the members: stores into the lists below cannot change them.
    const float vx = m_viewport.x, vy = m_viewport.y;
    const int screenY = m_screen.y;
    auto outX = [=](const DrawVertex& v) { return vx + v.position.x * sx; };
    auto outY = [=](const DrawVertex& v) { return vy + (screenY - v.position.y) * sy; };
    auto addTriangleVertex = [&](const DrawVertex& v) {
        m_xy.push_back(outX(v));
        m_xy.push_back(outY(v));
        SDL_Color c{v.color.r, v.color.g, v.color.b, v.color.a};
        int packed;
        static_assert(sizeof(SDL_Color) == sizeof(int));
        std::memcpy(&packed, &c, sizeof(int));
        m_colors.push_back(packed);
        // SDL refuses the whole call for a coordinate a rounding error outside 0..1.
        m_uv.push_back(std::clamp(v.uv.x, 0.0f, 1.0f));
        m_uv.push_back(std::clamp(v.uv.y, 0.0f, 1.0f));
        m_indices.push_back(static_cast<int>(m_indices.size()));
    };
    const std::uint32_t* idx = &list.indices[cmd.firstIndex];
    const std::uint32_t count = cmd.indexCount;
    std::uint32_t t = 0;
    for (; t + 6 <= count; t += 6) {
        // Two triangles that make one axis-aligned quad of one colour become a copy.
        const DrawVertex* v[6];
        for (int k = 0; k < 6; ++k) v[k] = &list.vertices[idx[t + k]];
        const DrawVertex* corners[4];
        int n = 0;
        bool ok = true;
        // As the UI makes its quads: a, b, c, then c, d, a again (or copies of them) on four
        // distinct places; the search below finds those same corners in that order.
        auto samePlace = [](const DrawVertex* a, const DrawVertex* b) { return a->position == b->position && a->uv == b->uv; };
        if (samePlace(v[3], v[2]) && samePlace(v[5], v[0]) && !(v[0]->position == v[1]->position) &&
            !(v[0]->position == v[2]->position) && !(v[0]->position == v[4]->position) && !(v[1]->position == v[2]->position) &&
            !(v[1]->position == v[4]->position) && !(v[2]->position == v[4]->position)) {
            corners[0] = v[0], corners[1] = v[1], corners[2] = v[2], corners[3] = v[4];
            n = 4;
        } else {
            for (int k = 0; k < 6 && ok; ++k) {
                bool seen = false;
                for (int m = 0; m < n; ++m)
                    if (corners[m]->position == v[k]->position) {
                        seen = true;
                        if (!(corners[m]->uv == v[k]->uv)) ok = false;
                    }
                if (!seen) {
                    if (n == 4) ok = false;
                    else corners[n++] = v[k];
                }
            }
        }
        const bool fourCorners = ok && n == 4;
        float cx[4] = {}, cy[4] = {};  // the corners in output pixels
        if (fourCorners)
            for (int m = 0; m < 4; ++m) cx[m] = outX(*corners[m]), cy[m] = outY(*corners[m]);
        if (ok && n == 4) {
            float x0 = cx[0], x1 = x0, y0 = cy[0], y1 = y0;
            for (int m = 1; m < 4; ++m) {
                x0 = std::min(x0, cx[m]);
                x1 = std::max(x1, cx[m]);
                y0 = std::min(y0, cy[m]);
                y1 = std::max(y1, cy[m]);
            }
            constexpr float eps = 0.01f;
            float uL = 0, uR = 0, vT = 0, vB = 0;
            int seenCorners = 0;
            for (int m = 0; m < 4 && ok; ++m) {
                const float x = cx[m], y = cy[m];
                const bool left = std::fabs(x - x0) < eps, right = std::fabs(x - x1) < eps;
                const bool top = std::fabs(y - y0) < eps, bottom = std::fabs(y - y1) < eps;
                if (!(left || right) || !(top || bottom) || !(corners[m]->color == corners[0]->color)) {
                    ok = false;
                    break;
                }
                seenCorners |= (left ? 1 : 2) << (top ? 0 : 2);
                (left ? uL : uR) = corners[m]->uv.x;
                (top ? vT : vB) = corners[m]->uv.y;
            }
            // Every corner present, and each side with one texture coordinate.
            if (ok && seenCorners == 15 && x1 - x0 > eps && y1 - y0 > eps) {
                for (int m = 0; m < 4 && ok; ++m) {
                    const bool left = std::fabs(cx[m] - x0) < eps, top = std::fabs(cy[m] - y0) < eps;
                    if (std::fabs(corners[m]->uv.x - (left ? uL : uR)) > 1e-5f || std::fabs(corners[m]->uv.y - (top ? vT : vB)) > 1e-5f) ok = false;
                }
                if (ok) {
                    Quad q;
                    q.x = x0;
                    q.y = y0;
                    q.w = x1 - x0;
                    q.h = y1 - y0;
                    q.flipX = uL > uR;
                    q.flipY = vT > vB;
                    q.srcX = RoundToInt(std::min(uL, uR) * tw);
                    q.srcY = RoundToInt(std::min(vT, vB) * th);
                    q.srcW = std::max(1, RoundToInt(std::fabs(uR - uL) * tw));
                    q.srcH = std::max(1, RoundToInt(std::fabs(vB - vT) * th));
                    const Color32 c = corners[0]->color;
                    q.r = c.r;
                    q.g = c.g;
                    q.b = c.b;
                    q.a = c.a;
                    if (q.a > 0) m_quads.push_back(q);
                    continue;
                }
            }
        }
        // A turned picture of one colour (a shot flying at its target): drawn by our blitter
        // into memory, pixel by pixel from its parallelogram.
        if (fourCorners && slantable && corners[1]->color == corners[0]->color && corners[2]->color == corners[0]->color &&
            corners[3]->color == corners[0]->color) {
            // The corner opposite the first: the diagonals share their middle.
            for (int o = 1; o < 4; ++o) {
                const int p = o == 1 ? 2 : 1, r = 6 - o - p;
                const Vec2 a{cx[0], cy[0]}, b{cx[o], cy[o]};
                const Vec2 pa{cx[p], cy[p]}, ra{cx[r], cy[r]};
                constexpr float eps = 0.01f;
                if (std::fabs(a.x + b.x - pa.x - ra.x) > eps || std::fabs(a.y + b.y - pa.y - ra.y) > eps) continue;
                const Vec2 uvA = corners[0]->uv, uvP = corners[p]->uv, uvR = corners[r]->uv, uvB = corners[o]->uv;
                if (std::fabs(uvP.x + uvR.x - uvA.x - uvB.x) > 1e-4f || std::fabs(uvP.y + uvR.y - uvA.y - uvB.y) > 1e-4f) break;
                Slanted q;
                q.origin = a;
                q.e1 = pa - a;
                q.e2 = ra - a;
                q.det = q.e1.x * q.e2.y - q.e1.y * q.e2.x;
                if (std::fabs(q.det) < 1e-3f) break;
                q.uv = uvA;
                q.du1 = uvP - uvA;
                q.du2 = uvR - uvA;
                const Color32 c = corners[0]->color;
                q.color = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
                if (c.a > 0) m_slanted.push_back(q);
                slantedOk = true;
                break;
            }
            if (slantedOk) {
                slantedOk = false;
                continue;
            }
        }
        for (int k = 0; k < 6; ++k) addTriangleVertex(*v[k]);
    }
    for (; t < count; ++t) addTriangleVertex(list.vertices[idx[t]]);
}


void SdlPainter::AddColour(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    if (x0 >= x1 || y0 >= y1) return;
    Blit b{Blit::kColour, x0, y0, x1, y1};
    b.what = colour;
    m_blits.push_back(b);
    Added();
}

void SdlPainter::AddSlanted(const Slanted& q, const SDL_Rect& clip) {
    const double oy = q.origin.y;
    const double ys[4] = {oy, oy + q.e1.y, oy + q.e2.y, oy + q.e1.y + q.e2.y};
    const int y0 = std::max({clip.y, 0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4)))});
    const int y1 = std::min({clip.y + clip.h, m_target->h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1});
    // Its columns too (a pixel of margin either side): a shot's blit is its own box, not a
    // band across the screen, and is not cut up along every tile a later picture covers.
    const double ox = q.origin.x;
    const double xs[4] = {ox, ox + q.e1.x, ox + q.e2.x, ox + q.e1.x + q.e2.x};
    const int x0 = std::max({clip.x, 0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1});
    const int x1 = std::min({clip.x + clip.w, m_target->w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1});
    if (x0 >= x1 || y0 >= y1) return;
    Blit b{Blit::kSlanted, x0, y0, x1, y1};
    b.what = static_cast<std::uint32_t>(m_slantedBlits.size());
    m_slantedBlits.push_back({q, m_texture});
    m_blits.push_back(b);
    Added();
}

#if defined(ZORBITS_BLEND_AVX2)
// What a row of a turned picture reads its texels by (see BlitSlanted).
struct SlantedRow {
    double ox, sx, syDy, tx, tyDy, uvX, uvY, du1X, du1Y, du2X, du2Y;
    int tw, th;
    const Pixel* texels;
};

// std::clamp(v, 0.0, 1.0), lane by lane.
__attribute__((target("avx2"))) static inline __m256d Clamp01(__m256d v, __m256d zero, __m256d one) {
    v = _mm256_blendv_pd(v, one, _mm256_cmp_pd(one, v, _CMP_LT_OQ));
    return _mm256_blendv_pd(v, zero, _mm256_cmp_pd(v, zero, _CMP_LT_OQ));
}

// BlitSlanted's texels of pixels x .. x + n − 1, four at a time, each worked out in the same
// double arithmetic, in the same order, as one at a time (so the same texel for the same
// pixel); returns how many it did, a multiple of four.
__attribute__((target("avx2"))) static int SampleSlanted(const SlantedRow& r, int x, int n, Pixel* out) {
    const __m256d half = _mm256_set1_pd(0.5), zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
    const __m256d ox = _mm256_set1_pd(r.ox), sx = _mm256_set1_pd(r.sx), syDy = _mm256_set1_pd(r.syDy);
    const __m256d tx = _mm256_set1_pd(r.tx), tyDy = _mm256_set1_pd(r.tyDy);
    const __m256d uvX = _mm256_set1_pd(r.uvX), uvY = _mm256_set1_pd(r.uvY), du1X = _mm256_set1_pd(r.du1X);
    const __m256d du1Y = _mm256_set1_pd(r.du1Y), du2X = _mm256_set1_pd(r.du2X), du2Y = _mm256_set1_pd(r.du2Y);
    const __m256d tw = _mm256_set1_pd(r.tw), th = _mm256_set1_pd(r.th);
    const __m128i lastX = _mm_set1_epi32(r.tw - 1), lastY = _mm_set1_epi32(r.th - 1), zeroI = _mm_setzero_si128();
    const __m128i width = _mm_set1_epi32(r.tw), lanes = _mm_set_epi32(3, 2, 1, 0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d dx = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(x + i), lanes)), half), ox);
        const __m256d s = Clamp01(_mm256_add_pd(_mm256_mul_pd(sx, dx), syDy), zero, one);
        const __m256d t = Clamp01(_mm256_add_pd(_mm256_mul_pd(tx, dx), tyDy), zero, one);
        const __m256d u = _mm256_add_pd(_mm256_add_pd(uvX, _mm256_mul_pd(s, du1X)), _mm256_mul_pd(t, du2X));
        const __m256d v = _mm256_add_pd(_mm256_add_pd(uvY, _mm256_mul_pd(s, du1Y)), _mm256_mul_pd(t, du2Y));
        const __m128i texX = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(_mm256_mul_pd(u, tw)), zeroI), lastX);
        const __m128i texY = _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(_mm256_mul_pd(v, th)), zeroI), lastY);
        const __m128i at = _mm_add_epi32(_mm_mullo_epi32(texY, width), texX);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_i32gather_epi32(reinterpret_cast<const int*>(r.texels), at, 4));
    }
    return i;
}
#endif

// Each output pixel whose centre lies in the parallelogram takes the texel under it. A row's
// span is found from the row alone and each pixel's texel from that pixel alone, so any clip
// draws the same pixels.
void SdlPainter::BlitSlanted(const Out& out, const SlantedBlit& b, int cx0, int y0, int cx1, int y1) {
    const Slanted& q = b.q;
    const Texture* texture = b.texture;
    const double ox = q.origin.x, oy = q.origin.y, inv = 1.0 / q.det;
    const bool white = q.color == 0xFFFFFFFFu;
    const std::uint32_t mr = (q.color >> 16) & 0xFF, mg = (q.color >> 8) & 0xFF, mb = q.color & 0xFF, ma = q.color >> 24;
    std::uint8_t* base = out.base;
    // s = sx·dx + sy·dy and t = tx·dx + ty·dy, from the pixel centre's offset (dx, dy).
    const double sx = q.e2.y * inv, sy = -q.e2.x * inv, tx = -q.e1.y * inv, ty = q.e1.x * inv;
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - oy;
        // 0 ≤ k·dx + c < 1 along the row: dx in [lo, hi).
        double lo = -INFINITY, hi = INFINITY;
        auto narrow = [&](double k, double c) {
            if (k == 0) {
                if (c < 0 || c >= 1) hi = lo;
                return;
            }
            const double a = -c / k, b = (1 - c) / k;
            lo = std::max(lo, std::min(a, b));
            hi = std::min(hi, std::max(a, b));
        };
        narrow(sx, sy * dy);
        narrow(tx, ty * dy);
        if (!(hi > lo)) continue;
        // Pixel x has dx = x + 0.5 − ox.
        const double first = std::ceil(lo + ox - 0.5), last = std::ceil(hi + ox - 0.5);
        const int from = static_cast<int>(std::max(first, static_cast<double>(cx0)));
        const int to = static_cast<int>(std::min(last, static_cast<double>(cx1)));
        if (from >= to) continue;
        std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * out.pitch);
        if (!texture) {
            BlendColour(drow + from, q.color, to - from);
            continue;
        }
        const int tw = texture->width(), th = texture->height();
        const Pixel* texels = texture->pixels().data();
        auto texel = [&](int x) {
            const double dx = x + 0.5 - ox;
            const double s = std::clamp(sx * dx + sy * dy, 0.0, 1.0), t = std::clamp(tx * dx + ty * dy, 0.0, 1.0);
            const double u = q.uv.x + s * q.du1.x + t * q.du2.x, v = q.uv.y + s * q.du1.y + t * q.du2.y;
            const int texX = std::clamp(static_cast<int>(u * tw), 0, tw - 1), texY = std::clamp(static_cast<int>(v * th), 0, th - 1);
            return texels[static_cast<std::size_t>(texY) * tw + texX];
        };
#if defined(ZORBITS_BLEND_AVX2)
        if (HasAvx2()) {
            // The row's texels gathered four at a time, then blended as a run.
            const SlantedRow row{ox, sx, sy * dy, tx, ty * dy, q.uv.x, q.uv.y, q.du1.x, q.du1.y, q.du2.x, q.du2.y, tw, th, texels};
            constexpr int kChunk = 256;
            Pixel picked[kChunk];
            for (int x = from; x < to; x += kChunk) {
                const int n = std::min(kChunk, to - x);
                const int done = SampleSlanted(row, x, n, picked);
                for (int i = done; i < n; ++i) picked[i] = texel(x + i);
                if (white) BlendRun(drow + x, picked, n);
                else BlendTintedRun(drow + x, picked, n, q.color);
            }
            continue;
        }
#endif
        for (int x = from; x < to; ++x) {
            Pixel p = texel(x);
            if ((p >> 24) == 0) continue;
            if (!white) p = Tint(p, mr, mg, mb, ma);
            BlendPixel(drow[x], p);
        }
    }
}

void SdlPainter::DrawCommandClipped(const DrawList& list, const DrawCommand& cmd, const Rect& clip) {
    const Material* m = cmd.material.get();
    const float sx = m_viewport.width / m_screen.x, sy = m_viewport.height / m_screen.y;
    auto toOutX = [&](float x) { return m_viewport.x + x * sx; };
    auto toOutY = [&](float y) { return m_viewport.y + (m_screen.y - y) * sy; };
    if (m && m->shader() == shaders::kSpotlightRect && m->GetFloat("_bNeedSet") >= 0.5f) {
        // Everything but the hole: the four bands around it.
        const Float4 cull = m->GetVector("_MaskCull");  // left, bottom, right, top (screen)
        const float l = toOutX(cull.x), r = toOutX(cull.z), t = toOutY(cull.w), b = toOutY(cull.y);
        const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
        SubmitClipped(Intersect(clip, {x0, y0, x1 - x0, std::max(0.0f, t - y0)}));  // above
        SubmitClipped(Intersect(clip, {x0, b, x1 - x0, std::max(0.0f, y1 - b)}));   // below
        SubmitClipped(Intersect(clip, {x0, t, std::max(0.0f, l - x0), std::max(0.0f, b - t)}));
        SubmitClipped(Intersect(clip, {r, t, std::max(0.0f, x1 - r), std::max(0.0f, b - t)}));
        return;
    }
    if (m && m->shader() == shaders::kSpotlightCircle) {
        // "_Silder" is the lit disc's width: a circle sized by its target's width lights that
        // target, not twice its width.
        const Float4 c = m->GetVector("_Center");
        const Vec2 centre = cmd.localToScreen.MultiplyPoint({c.x, c.y});
        const float radiusScreen = 0.5f * m->GetFloat("_Silder") *
                                   std::sqrt(std::fabs(cmd.localToScreen.a * cmd.localToScreen.d -
                                                       cmd.localToScreen.b * cmd.localToScreen.c));
        const float cx = toOutX(centre.x), cy = toOutY(centre.y);
        const float rx = radiusScreen * sx, ry = radiusScreen * sy;
        if (rx <= 0.5f || ry <= 0.5f) {
            SubmitClipped(clip);
            return;
        }
        const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
        const int top = static_cast<int>(std::floor(cy - ry - 0.5f)), bottom = static_cast<int>(std::ceil(cy + ry + 0.5f));
        SubmitClipped(Intersect(clip, {x0, y0, x1 - x0, std::max(0.0f, static_cast<float>(top) - y0)}));
        SubmitClipped(Intersect(clip, {x0, static_cast<float>(bottom), x1 - x0, std::max(0.0f, y1 - static_cast<float>(bottom))}));
        // Row by row: the mask left and right of the circle, and along its edge each pixel
        // dimmed by the share of it outside the circle, so the edge is smooth, not stepped.
        const float rmin = std::min(rx, ry);
        const auto outside = [&](float px, float py) {  // the share of the pixel at (px, py) outside
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            return std::clamp(0.5f + (std::sqrt(dx * dx + dy * dy) - 1.0f) * rmin, 0.0f, 1.0f);
        };
        std::vector<std::uint8_t> alphas;
        for (const Quad& q : m_quads) alphas.push_back(q.a);
        const auto submitPixel = [&](int x, int y, float share) {
            if (share <= 0 || x < x0 - 1 || x > x1) return;
            for (std::size_t i = 0; i < m_quads.size(); ++i) {
                m_quads[i].a = static_cast<std::uint8_t>(std::lround(alphas[i] * share));
                m_quads[i].how = Quad::kDirect;  // each edge pixel's own alpha: not worth a copy
            }
            SubmitClipped(Intersect(clip, {static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f}));
            for (std::size_t i = 0; i < m_quads.size(); ++i) m_quads[i].a = alphas[i];
        };
        for (int y = std::max(top, static_cast<int>(std::floor(y0))); y < std::min(bottom, static_cast<int>(std::ceil(y1))); ++y) {
            const float dy = std::min(std::fabs(y + 0.5f - cy) / (ry + 0.5f), 1.0f);
            const float half = (rx + 0.5f) * std::sqrt(1.0f - dy * dy);  // to the edge's outer side
            const int left = static_cast<int>(std::floor(cx - half)), right = static_cast<int>(std::ceil(cx + half));
            SubmitClipped(Intersect(clip, {x0, static_cast<float>(y), std::max(0.0f, static_cast<float>(left) - x0), 1.0f}));
            SubmitClipped(Intersect(clip, {static_cast<float>(right), static_cast<float>(y), std::max(0.0f, x1 - right), 1.0f}));
            const int middle = static_cast<int>(std::floor(cx));
            for (int x = left; x <= middle; ++x) {
                const float share = outside(static_cast<float>(x), static_cast<float>(y));
                if (share <= 0) break;
                submitPixel(x, y, share);
            }
            for (int x = right - 1; x > middle; --x) {
                const float share = outside(static_cast<float>(x), static_cast<float>(y));
                if (share <= 0) break;
                submitPixel(x, y, share);
            }
        }
        return;
    }
    SubmitClipped(clip);
    (void)list;
}

bool SdlPainter::CoversOpaquely(const DrawList& list, const DrawCommand& cmd, const Rect& clip, SDL_Rect& covers) {
    if (cmd.indexCount != 6 || !cmd.texture || (cmd.material && !cmd.material->IsDefault())) return false;
    auto it = m_textures.find(cmd.texture->uid());
    if (it == m_textures.end() || !it->second.opaque) return false;
    m_texture = cmd.texture.get();
    Classify(list, cmd, m_viewport.width / m_screen.x, m_viewport.height / m_screen.y);
    if (m_quads.size() != 1 || !m_indices.empty() || !m_slanted.empty() || m_quads[0].a != 255) return false;
    // The pixels BlitQuad fills, inside the clip's whole pixels.
    const Quad& q = m_quads[0];
    const int x0 = std::max(RoundToInt(q.x), static_cast<int>(std::ceil(clip.x)));
    const int y0 = std::max(RoundToInt(q.y), static_cast<int>(std::ceil(clip.y)));
    const int x1 = std::min(RoundToInt(q.x + q.w), static_cast<int>(std::floor(clip.x + clip.width)));
    const int y1 = std::min(RoundToInt(q.y + q.h), static_cast<int>(std::floor(clip.y + clip.height)));
    covers = {x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0;
}

void SdlPainter::DoBlit(const Out& out, const Blit& b, const QuadBlit* quads, const SlantedBlit* slanted, int y0, int y1) {
    switch (b.kind) {
    case Blit::kColour:
        for (int y = y0; y < y1; ++y)
            BlendColour(reinterpret_cast<std::uint32_t*>(out.base + static_cast<std::size_t>(y) * out.pitch) + b.x0, b.what, b.x1 - b.x0);
        break;
    case Blit::kPrepared: BlitPrepared(out, *b.prepared, b.offX, b.offY, b.x0, y0, b.x1, y1, b.what); break;
    case Blit::kQuad: BlitQuad(out, quads[b.what], b.x0, y0, b.x1, y1); break;
    case Blit::kSlanted: BlitSlanted(out, slanted[b.what], b.x0, y0, b.x1, y1); break;
    }
}

void SdlPainter::FollowBlits(int job) {
    const int count = m_stripeCount;
    const int own = job * count / m_jobs;  // where this job starts looking
    for (;;) {
        const std::uint32_t stream = m_stream.load(std::memory_order_acquire);
        const std::uint32_t found = stream & ~kFound;
        for (int k = 0; k < count; ++k) {
            const int s = (own + k) % count;
            Stripe& stripe = m_stripes[s];
            if (stripe.done.load(std::memory_order_relaxed) >= found || stripe.held.exchange(true, std::memory_order_acquire)) continue;
            // Another job may have done more of it since it was looked at: never back.
            const std::uint32_t from = stripe.done.load(std::memory_order_relaxed);
            if (from < found) {
                const int top = m_top + s * m_stripeRows, bottom = std::min(m_bottom, top + m_stripeRows);
                for (std::uint32_t i = from; i < found; ++i) {
                    const Blit& b = m_followed[i];
                    const int y0 = std::max(b.y0, top), y1 = std::min(b.y1, bottom);
                    if (y0 < y1) DoBlit(m_out, b, m_followedQuads, m_followedSlanted, y0, y1);
                }
                stripe.done.store(found, std::memory_order_relaxed);
            }
            stripe.held.store(false, std::memory_order_release);
        }
        // Every stripe is done, or held by a job that goes on with it.
        if (stream & kFound) return;
        // Asleep until more are found: a job that polled for them kept a core busy through
        // the whole of the finding. Counted first, so that the drawing thread, which wakes
        // only sleepers, sees it or it sees the drawing thread's count. On a condition
        // variable: an atomic's wait spins and yields before it sleeps, and those yields cost
        // a battle in a window more CPU than the blits waited for.
        m_sleepers.fetch_add(1, std::memory_order_seq_cst);
        {
            std::unique_lock lock(m_streamMutex);
            m_streamMoved.wait(lock, [&] { return m_stream.load(std::memory_order_seq_cst) != stream; });
        }
        m_sleepers.fetch_sub(1, std::memory_order_relaxed);
    }
}

void SdlPainter::Tell(std::uint32_t stream) {
    m_stream.store(stream, std::memory_order_seq_cst);
    if (m_sleepers.load(std::memory_order_seq_cst) > 0) {
        // Taken and let go: a job that saw the old count holds the lock until it sleeps, so
        // it is asleep by the time it is told.
        { std::lock_guard lock(m_streamMutex); }
        m_streamMoved.notify_all();
    }
}

void SdlPainter::Added() {
    if (!m_streamed) return;
    if (!m_following) {
        // The lists keep their room while followed: a full one ends the round.
        m_followed = m_blits.data();
        m_followedQuads = m_quadBlits.data();
        m_followedSlanted = m_slantedBlits.data();
        m_out = {static_cast<std::uint8_t*>(m_target->pixels), m_target->pitch, m_target->w, m_target->h};
        m_told = 0;
        m_stream.store(0, std::memory_order_relaxed);
        const int count = (m_bottom - m_top + m_stripeRows - 1) / m_stripeRows;
        if (count != m_stripeCount) {
            m_stripes = std::make_unique<Stripe[]>(static_cast<std::size_t>(count));
            m_stripeCount = count;
        }
        for (int s = 0; s < count; ++s) m_stripes[s].done.store(0, std::memory_order_relaxed);
        m_following = true;
        BandPool::Shared().Start(m_jobs, m_follow, m_jobs);
    }
    // Told in batches, each of which may wake the jobs asleep.
    const auto found = static_cast<std::uint32_t>(m_blits.size());
    constexpr std::uint32_t kTellEvery = 128;
    if (found - m_told >= kTellEvery) {
        m_told = found;
        Tell(found);
    }
    if (m_blits.size() == m_blits.capacity() || m_quadBlits.size() == m_quadBlits.capacity() ||
        m_slantedBlits.size() == m_slantedBlits.capacity())
        DoBlits();
}

void SdlPainter::DoStripe(int stripe) {
    const int top = m_top + stripe * m_stripeRows, bottom = std::min(m_bottom, top + m_stripeRows);
    for (std::size_t i = 0; i < m_blits.size(); ++i) {
        const Blit& b = m_blits[i];
        const int y0 = std::max(b.y0, top), y1 = std::min(b.y1, bottom);
        if (y0 < y1) DoVisible(m_out, static_cast<std::int32_t>(i), b, y0, y1);
    }
}

bool SdlPainter::OpaqueRect(const Blit& b, int& x0, int& y0, int& x1, int& y1) const {
    switch (b.kind) {
    case Blit::kColour:
        if ((b.what >> 24) != 0xFF) return false;
        x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
        return true;
    case Blit::kPrepared: {
        // A tint keeps opaque pixels opaque unless it fades them.
        if (b.what != 0 && (b.what >> 24) != 0xFF) return false;
        // Output pixel (x, y) takes the picture's (x + offX, y + offY).
        const Prepared& p = *b.prepared;
        x0 = std::max(b.x0, p.coreX0 - b.offX), x1 = std::min(b.x1, p.coreX1 - b.offX);
        y0 = std::max(b.y0, p.coreY0 - b.offY), y1 = std::min(b.y1, p.coreY1 - b.offY);
        return x0 < x1 && y0 < y1;
    }
    case Blit::kQuad: {
        // A picture opaque throughout, not faded: every pixel it reaches is set.
        const QuadBlit& q = m_quadBlits[b.what];
        if (!q.opaque || q.q.a != 255) return false;
        x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
        return true;
    }
    case Blit::kSlanted: return false;
    }
    return false;
}

void SdlPainter::FindCovers() {
    m_anyCover = false;
    const int w = m_target->w, h = m_target->h;
    m_tilesX = (w + kTile - 1) / kTile, m_tilesY = (h + kTile - 1) / kTile;
    for (std::size_t i = 0; i < m_blits.size(); ++i) {
        int x0, y0, x1, y1;
        if (!OpaqueRect(m_blits[i], x0, y0, x1, y1)) continue;
        // The tiles inside it whole; the last row and column of tiles end at the output's edge.
        const int tx0 = (std::max(x0, 0) + kTile - 1) / kTile, ty0 = (std::max(y0, 0) + kTile - 1) / kTile;
        const int tx1 = x1 >= w ? m_tilesX : x1 / kTile, ty1 = y1 >= h ? m_tilesY : y1 / kTile;
        if (tx0 >= tx1 || ty0 >= ty1) continue;
        if (!m_anyCover) {
            m_cover.assign(static_cast<std::size_t>(m_tilesX) * m_tilesY, -1);
            m_anyCover = true;
        }
        for (int ty = ty0; ty < ty1; ++ty) std::fill_n(m_cover.begin() + ty * m_tilesX + tx0, tx1 - tx0, static_cast<std::int32_t>(i));
    }
}

void SdlPainter::DoVisible(const Out& out, std::int32_t i, const Blit& b, int y0, int y1) const {
    const QuadBlit* quads = m_quadBlits.data();
    const SlantedBlit* slanted = m_slantedBlits.data();
    if (!m_anyCover) {
        DoBlit(out, b, quads, slanted, y0, y1);
        return;
    }
    // Row of tiles by row of tiles, the stretches of tiles no later blit covers.
    const int x0 = std::max(b.x0, 0), x1 = std::min(b.x1, out.w);
    for (int ty = y0 / kTile; ty * kTile < y1; ++ty) {
        const int r0 = std::max(y0, ty * kTile), r1 = std::min(y1, (ty + 1) * kTile);
        const std::int32_t* cover = m_cover.data() + static_cast<std::size_t>(ty) * m_tilesX;
        int x = x0;
        while (x < x1) {
            if (cover[x / kTile] > i) {
                x = (x / kTile + 1) * kTile;
                continue;
            }
            int end = (x / kTile + 1) * kTile;
            while (end < x1 && cover[end / kTile] <= i) end += kTile;
            Blit part = b;
            part.x0 = x, part.x1 = std::min(end, x1);
            DoBlit(out, part, quads, slanted, r0, r1);
            x = end;
        }
    }
}

void SdlPainter::DoBlits() {
    ++m_rounds;
    if (m_following) {
        Tell(static_cast<std::uint32_t>(m_blits.size()) | kFound);
        BandPool::Shared().Wait();
        m_following = false;
    } else if (!m_blits.empty()) {
        FindCovers();
        m_out = {static_cast<std::uint8_t*>(m_target->pixels), m_target->pitch, m_target->w, m_target->h};
        if (m_banded && !m_streamed) {
            BandPool::Shared().Start((m_bottom - m_top + m_stripeRows - 1) / m_stripeRows, m_stripe, m_stripeThreads);
            BandPool::Shared().Wait();
        } else {
            for (std::size_t i = 0; i < m_blits.size(); ++i) {
                const Blit& b = m_blits[i];
                DoVisible(m_out, static_cast<std::int32_t>(i), b, b.y0, b.y1);
            }
        }
    }
    m_blits.clear();
    m_quadBlits.clear();
    m_slantedBlits.clear();
}

std::uint64_t SdlPainter::RecordingKey(const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts) {
    std::uint64_t h = cmd.geometry.known ? cmd.geometry.hash : GeometryOf(list, cmd).hash;
    h = HashMix(HashMix(h, cmd.texture ? cmd.texture->uid() : 0), cmd.texture ? cmd.texture->version() : 0);
    for (const Rect& r : parts) {
        std::uint64_t words[2];
        static_assert(sizeof(Rect) == sizeof words);
        std::memcpy(words, &r, sizeof words);
        h = HashMix(HashMix(h, words[0]), words[1]);
    }
    return h;
}

bool SdlPainter::Matches(const Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts) {
    const Texture* t = cmd.texture.get();
    if (r.uid != (t ? t->uid() : 0) || r.version != (t ? t->version() : 0) || (t && r.pixels != t->pixels().data())) return false;
    if (r.vertices.size() != cmd.indexCount || r.parts != parts) return false;
    const std::uint32_t* idx = list.indices.data() + cmd.firstIndex;
    for (std::uint32_t i = 0; i < cmd.indexCount; ++i)
        if (!SameBytes(r.vertices[i], list.vertices[idx[i]])) return false;
    return true;
}

bool SdlPainter::Replay(Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts) {
    if (r.generation != m_placedGeneration || !Matches(r, list, cmd, parts)) return false;
    // The bands' threads read the lists where they are: they must not move under them.
    if (m_following && (m_blits.size() + r.blits.size() >= m_blits.capacity() ||
                        m_quadBlits.size() + r.quads.size() >= m_quadBlits.capacity() ||
                        m_slantedBlits.size() + r.slanted.size() >= m_slantedBlits.capacity()))
        DoBlits();
    const auto quadBase = static_cast<std::uint32_t>(m_quadBlits.size()), slantedBase = static_cast<std::uint32_t>(m_slantedBlits.size());
    const std::size_t blitBase = m_blits.size();
    const Texture* texture = cmd.texture.get();
    m_quadBlits.insert(m_quadBlits.end(), r.quads.begin(), r.quads.end());
    for (std::size_t k = quadBase; k < m_quadBlits.size(); ++k) m_quadBlits[k].texture = texture;
    m_slantedBlits.insert(m_slantedBlits.end(), r.slanted.begin(), r.slanted.end());
    for (std::size_t k = slantedBase; k < m_slantedBlits.size(); ++k)
        if (m_slantedBlits[k].texture) m_slantedBlits[k].texture = texture;
    m_blits.insert(m_blits.end(), r.blits.begin(), r.blits.end());
    for (std::size_t k = blitBase; k < m_blits.size(); ++k) {
        Blit& b = m_blits[k];
        if (b.kind == Blit::kQuad) b.what += quadBase;
        else if (b.kind == Blit::kSlanted) b.what += slantedBase;
        else if (b.prepared) b.prepared->lastUsed = m_frame;
    }
    r.lastUsed = m_frame;
    ++m_replayed;
    if (!r.blits.empty()) Added();
    return true;
}

void SdlPainter::Keep(Recording& r, const DrawList& list, const DrawCommand& cmd, const std::vector<Rect>& parts, std::size_t blits,
                      std::size_t quads, std::size_t slanted) {
    const Texture* t = cmd.texture.get();
    r.uid = t ? t->uid() : 0;
    r.version = t ? t->version() : 0;
    r.pixels = t ? t->pixels().data() : nullptr;
    r.generation = m_placedGeneration;
    r.lastUsed = m_frame;
    const std::uint32_t* idx = list.indices.data() + cmd.firstIndex;
    r.vertices.resize(cmd.indexCount);
    for (std::uint32_t i = 0; i < cmd.indexCount; ++i) r.vertices[i] = list.vertices[idx[i]];
    r.parts = parts;
    r.blits.assign(m_blits.begin() + static_cast<std::ptrdiff_t>(blits), m_blits.end());
    for (Blit& b : r.blits) {
        if (b.kind == Blit::kQuad) b.what -= static_cast<std::uint32_t>(quads);
        else if (b.kind == Blit::kSlanted) b.what -= static_cast<std::uint32_t>(slanted);
    }
    r.quads.assign(m_quadBlits.begin() + static_cast<std::ptrdiff_t>(quads), m_quadBlits.end());
    r.slanted.assign(m_slantedBlits.begin() + static_cast<std::ptrdiff_t>(slanted), m_slantedBlits.end());
}

void SdlPainter::Draw(const DrawList& list, Vec2i screen, Rect viewport, const std::vector<Rect>* regions) {
    m_screen = {std::max(screen.x, 1), std::max(screen.y, 1)};
    m_viewport = viewport;
    // Blits are in output pixels: kept ones hold for the place they were found for.
    if (m_screen != m_recordedScreen || viewport != m_recordedViewport) {
        m_recordings.clear();
        m_seen[0].clear();
        m_seen[1].clear();
        m_recordedScreen = m_screen;
        m_recordedViewport = viewport;
    }
    const Color& cc = list.clearColor;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const Uint8 cr = static_cast<Uint8>(cc.r * 255), cg = static_cast<Uint8>(cc.g * 255), cb = static_cast<Uint8>(cc.b * 255);
    const Uint32 clearPixel = 0xFF000000u | (Uint32(cr) << 16) | (Uint32(cg) << 8) | cb;
    SDL_Rect vp{static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
    const float sx = viewport.width / m_screen.x, sy = viewport.height / m_screen.y;

    // Only our blitter's pixels are the same whatever rectangle they are drawn through (SDL's
    // scaled copies place their source anew for each clip), and only a target kept between
    // frames still holds the rest of the picture.
    m_drawn.clear();
    if (regions && m_target) {
        // Both edges rounded alike: neighbours share their edge and no pixel is blended twice.
        long area = 0;
        for (const Rect& r : *regions) {
            const int x0 = std::max(vp.x, RoundToInt(viewport.x + r.x * sx));
            const int x1 = std::min(vp.x + vp.w, RoundToInt(viewport.x + (r.x + r.width) * sx));
            const int y0 = std::max(vp.y, RoundToInt(viewport.y + (m_screen.y - (r.y + r.height)) * sy));
            const int y1 = std::min(vp.y + vp.h, RoundToInt(viewport.y + (m_screen.y - r.y) * sy));
            if (x1 <= x0 || y1 <= y0) continue;
            m_drawn.push_back({x0, y0, x1 - x0, y1 - y0});
            area += static_cast<long>(x1 - x0) * (y1 - y0);
        }
        // Most of the screen changed: one pass over it is cheaper than many.
        if (area * 10 > static_cast<long>(vp.w) * vp.h * 7) m_drawn.clear();
        else if (m_drawn.empty()) {
            Idle();
            return;
        }
    }
    const bool whole = m_drawn.empty();
    if (whole) {
        if (m_target) {
            m_drawn.push_back(vp);
        } else {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, cr, cg, cb, 255);
            SDL_RenderFillRect(m_renderer, &vp);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            m_sdlPending = true;
            m_drawn.push_back(vp);
        }
    }

    // A frame that changes many pixels is drawn in bands, on other threads too, once its blits
    // are found here; waking them costs about what blending this many pixels does.
    constexpr long kBandedArea = 128 * 1024;
    // Nor more than a few threads, whatever the area: each further one slowed the others
    // (cores and memory shared) by more than its own share, so a whole screen drawn on all
    // of them cost a fifth more CPU to save a fifth of a millisecond.
    constexpr int kMostThreads = 3;
    m_banded = m_streamed = false;
    m_stripeThreads = 0;
    if (m_target) {
        long area = 0;
        m_top = m_target->h, m_bottom = 0;
        for (const SDL_Rect& r : m_drawn) {
            area += static_cast<long>(r.w) * r.h;
            m_top = std::min(m_top, std::max(r.y, 0)), m_bottom = std::max(m_bottom, std::min(r.y + r.h, m_target->h));
        }
        if (whole) m_top = 0, m_bottom = m_target->h;  // black bars too
        const int threads = BandPool::Shared().threads();
        const int rows = m_bottom - m_top;
        if (m_threads > 1 && rows > 0) {
            m_banded = true;
            const int bands = std::min(m_threads, rows);
            m_stripeRows = (rows + bands - 1) / bands;
        } else if (m_threads == 0 && threads > 1 && area >= kBandedArea) {
            // A thread for each such area: one that wakes for less costs more than it saves.
            m_stripeThreads = static_cast<int>(std::min<long>(std::min(threads, kMostThreads), area / kBandedArea));
            // Stripes enough that a thread done with its own takes others' busy ones.
            constexpr int kStripesEach = 4, kFewestRows = 16;
            m_banded = true;
            const int stripes = m_stripeThreads * kStripesEach;
            m_stripeRows = std::max(kFewestRows, (rows + stripes - 1) / stripes);
        }
        // A frame followed while it is found: the drawing thread finds its blits one by one,
        // and a few threads, asleep until they are told of more, keep up with it.
        m_jobs = m_threads > 1 ? std::min(m_threads, rows) : std::min(threads, kMostThreads);
        // Followed when the last frame drew mostly new drawings (a screen opening).
        m_streamed = m_banded && m_replayed * 2 <= m_drawnCommands;
        if (m_streamed) {
            constexpr std::size_t kFollowedBlits = 8192;
            m_blits.reserve(kFollowedBlits);
            m_quadBlits.reserve(kFollowedBlits / 2);
            m_slantedBlits.reserve(kFollowedBlits / 2);
        }
    }
    auto commandClip = [&](const DrawCommand& cmd) {
        Rect clip = viewport;
        if (cmd.clipped) {
            const Rect c{viewport.x + cmd.clip.x * sx, viewport.y + (m_screen.y - (cmd.clip.y + cmd.clip.height)) * sy,
                         cmd.clip.width * sx, cmd.clip.height * sy};
            clip = Intersect(clip, c);
        }
        return clip;
    };
    // What a later opaque picture covers whole is not drawn (the start screen under a battle,
    // a background under another).
    m_firstVisible.assign(m_drawn.size(), 0);
    m_covered.assign(m_drawn.size(), false);
    if (m_target) {
        for (std::size_t c = 0; c < list.commands.size(); ++c) {
            const DrawCommand& cmd = list.commands[c];
            if (cmd.indexCount != 6 || !cmd.texture || (cmd.material && !cmd.material->IsDefault())) continue;
            // Only a picture whose bounds hold a whole rectangle can cover it.
            Bounds(list, cmd, sx, sy);
            bool holds = false;
            for (const SDL_Rect& r : m_drawn)
                if (m_bx0 <= r.x + 1 && m_by0 <= r.y + 1 && m_bx1 >= r.x + r.w - 1 && m_by1 >= r.y + r.h - 1) {
                    holds = true;
                    break;
                }
            if (!holds || !EntryFor(cmd.texture)) continue;
            SDL_Rect covers;
            if (!CoversOpaquely(list, cmd, commandClip(cmd), covers)) continue;
            for (std::size_t k = 0; k < m_drawn.size(); ++k) {
                const SDL_Rect& r = m_drawn[k];
                if (covers.x <= r.x && covers.y <= r.y && covers.x + covers.w >= r.x + r.w && covers.y + covers.h >= r.y + r.h) {
                    m_firstVisible[k] = c;
                    m_covered[k] = true;
                }
            }
        }
        // Straight into memory: black bars, the clear colour where no opaque picture covers.
        if (whole && (vp.x > 0 || vp.y > 0 || vp.x + vp.w < m_target->w || vp.y + vp.h < m_target->h))
            AddColour(0, 0, m_target->w, m_target->h, 0xFF000000u);
        for (std::size_t k = 0; k < m_drawn.size(); ++k) {
            const SDL_Rect& r = m_drawn[k];
            if (!m_covered[k])
                AddColour(std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.w, m_target->w), std::min(r.y + r.h, m_target->h), clearPixel);
        }
    }
    m_drawnCommands = m_replayed = 0;
    m_seenNow ^= 1;
    m_seen[m_seenNow].clear();
    const std::size_t first = *std::min_element(m_firstVisible.begin(), m_firstVisible.end());
    std::vector<Rect>& parts = m_parts;
    for (std::size_t c = first; c < list.commands.size(); ++c) {
        const DrawCommand& cmd = list.commands[c];
        if (cmd.indexCount == 0) continue;
        // The parts of the changed rectangles it reaches: a command that reaches none is
        // neither looked at nor prepared.
        Bounds(list, cmd, sx, sy);
        const Rect clip = commandClip(cmd);
        parts.clear();
        for (std::size_t k = 0; k < m_drawn.size(); ++k) {
            if (c < m_firstVisible[k]) continue;
            const SDL_Rect& r = m_drawn[k];
            if (m_bx1 < r.x - 1 || m_bx0 > r.x + r.w + 1 || m_by1 < r.y - 1 || m_by0 > r.y + r.h + 1) continue;
            const Rect part = Intersect(clip, {float(r.x), float(r.y), float(r.w), float(r.h)});
            if (part.width <= 0 || part.height <= 0) continue;
            parts.push_back(part);
        }
        if (parts.empty()) continue;
        ++m_drawnCommands;
        if (cmd.texture && !EntryFor(cmd.texture)) continue;
        m_texture = cmd.texture.get();
        const bool plain = !cmd.material || cmd.material->IsDefault();
        Recording* recording = nullptr;
        bool again = false;  // drawn the same before
        std::uint64_t key = 0;
        if (m_target && plain) {
            key = RecordingKey(list, cmd, parts);
            if (auto it = m_recordings.find(key); it != m_recordings.end()) {
                recording = &it->second;
                if (Replay(*recording, list, cmd, parts)) continue;
                again = true;
            } else {
                again = m_seen[m_seenNow ^ 1].contains(key) || !m_seen[m_seenNow].insert(key);
            }
        }
        const std::size_t blits = m_blits.size(), quads = m_quadBlits.size(), slanted = m_slantedBlits.size();
        const std::uint32_t rounds = m_rounds;
        Classify(list, cmd, sx, sy);
        // A text's glyphs (and their outline's copies) drawn as one picture made of them.
        m_composite = plain ? CompositeFor() : nullptr;
        for (const Rect& part : parts) DrawCommandClipped(list, cmd, part);
        // Kept once the command is drawn the same a second time (its copies made by then);
        // SDL's triangles, and blits done before its last, are not in the lists.
        if (again && m_rounds == rounds && m_indices.empty())
            Keep(recording ? *recording : m_recordings[key], list, cmd, parts, blits, quads, slanted);
    }
    DoBlits();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
    m_sdlPending = false;
    if (++m_frame % 60 == 0) Purge();
}

void SdlPainter::Idle() {
    if (++m_frame % 60 == 0) Purge();
}

}  // namespace engine
