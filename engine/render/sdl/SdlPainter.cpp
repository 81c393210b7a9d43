#include "engine/render/sdl/SdlPainter.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* target) : m_renderer(renderer), m_target(target) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlPainter::~SdlPainter() {
    for (auto& [uid, e] : m_textures) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.small) SDL_DestroyTexture(e.small);
    }
}

// SDL's software triangle filler fails on textures much over 512 × 512 pixels; triangles
// (rotated, radial or effect meshes) sample a reduced copy there instead.
constexpr int kSoftwareTriangleTextureMax = 512;

SDL_Texture* SdlPainter::SmallTextureFor(const Texture& texture) {
    auto it = m_textures.find(texture.uid());
    if (it == m_textures.end()) return nullptr;
    Entry& e = it->second;
    if (texture.width() <= kSoftwareTriangleTextureMax && texture.height() <= kSoftwareTriangleTextureMax) return e.texture;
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

SDL_Texture* SdlPainter::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = m_textures[texture->uid()];
    if (e.texture && (e.width != texture->width() || e.height != texture->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        if (e.small) SDL_DestroyTexture(e.small);
        e.small = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture->width(), texture->height());
        if (!e.texture) {
            Log::Error(std::string("SdlPainter: cannot make a texture: ") + SDL_GetError());
            m_textures.erase(texture->uid());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = texture->width();
        e.height = texture->height();
        e.version = 0;
    }
    e.source = texture;
    if (e.version != texture->version()) {
        SDL_UpdateTexture(e.texture, nullptr, texture->pixels().data(), texture->width() * 4);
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
    return e.texture;
}

void SdlPainter::Purge() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Gone, or grown into a new texture under a new id (glyph atlases).
        const auto source = it->second.source.lock();
        if (!source || source->uid() != it->first) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.small) SDL_DestroyTexture(it->second.small);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlPainter::SubmitClipped(SDL_Texture* tex, const Rect& clip) {
    // `clip` is in output pixels.
    SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
               static_cast<int>(std::ceil(clip.x + clip.width)) - static_cast<int>(std::floor(clip.x)),
               static_cast<int>(std::ceil(clip.y + clip.height)) - static_cast<int>(std::floor(clip.y))};
    if (r.w <= 0 || r.h <= 0) return;
    if (m_target && m_texture != nullptr) {
        if (m_sdlPending) {
            SDL_RenderFlush(m_renderer);
            m_sdlPending = false;
        }
        auto it = m_textures.find(m_texture->uid());
        const bool opaque = it != m_textures.end() && it->second.opaque;
        m_entry = it != m_textures.end() ? &it->second : nullptr;
        for (const Quad& q : m_quads) BlitQuad(q, r, opaque);
    }
    SDL_RenderSetClipRect(m_renderer, &r);
    for (const Quad& q : m_quads) {
        if (m_target && m_texture != nullptr) break;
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
        SDL_Texture* triTex = tex;
        if (tex && m_software && m_texture) triTex = SmallTextureFor(*m_texture);
        if (tex && !triTex) return;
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

// One row of "over" blending (straight alpha) of source pixels, taken consecutively or
// through a column map, multiplied by a colour unless Plain.
template <bool Plain>
static inline void BlendRow(std::uint32_t* __restrict d, const Pixel* __restrict src, const int* __restrict map, int n,
                            std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t s = map ? src[map[i]] : src[i];
        if ((s >> 24) == 0) continue;  // most of a glyph's or a shot's box
        if constexpr (!Plain) s = Tint(s, mr, mg, mb, ma);
        const std::uint32_t a = s >> 24;
        if (a >= 255) {
            d[i] = s | 0xFF000000u;
        } else if (a != 0) {
            const std::uint32_t dd = d[i];
            const std::uint32_t ia = 255 - a;
            const std::uint32_t rb = ((s & 0xFF00FFu) * a + (dd & 0xFF00FFu) * ia) >> 8;
            const std::uint32_t g = ((s & 0x00FF00u) * a + (dd & 0x00FF00u) * ia) >> 8;
            const std::uint32_t outA = a + (((dd >> 24) * ia + 255) >> 8);
            d[i] = (outA << 24) | (rb & 0xFF00FFu) | (g & 0x00FF00u);
        }
    }
}

// Nearest-neighbour scaled copy with straight-alpha "over" blending and a colour multiply,
// into the target surface, inside `clip`.
void SdlPainter::BlitQuad(const Quad& q, const SDL_Rect& clip, bool opaque) {
    const Texture& src = *m_texture;
    int x0 = std::max(clip.x, static_cast<int>(std::lround(q.x)));
    int y0 = std::max(clip.y, static_cast<int>(std::lround(q.y)));
    int x1 = std::min({clip.x + clip.w, static_cast<int>(std::lround(q.x + q.w)), m_target->w});
    int y1 = std::min({clip.y + clip.h, static_cast<int>(std::lround(q.y + q.h)), m_target->h});
    if (x0 >= x1 || y0 >= y1 || q.w <= 0 || q.h <= 0 || q.srcW <= 0 || q.srcH <= 0) return;
    if (m_entry && !opaque) {
        // Output pixels whose source pixel has no alpha are left as they are: only the span
        // of the picture's visible pixels is visited (a pixel of margin for rounding).
        auto span = [](int visible0, int visible1, int src0, int srcLen, bool flip, float at, float len, int& lo, int& hi) {
            int a = std::clamp(visible0 - src0, 0, srcLen), b = std::clamp(visible1 - src0, 0, srcLen);
            if (flip) std::tie(a, b) = std::pair(srcLen - b, srcLen - a);
            const float k = len / srcLen;
            lo = std::max(lo, static_cast<int>(std::floor(at + a * k)) - 1);
            hi = std::min(hi, static_cast<int>(std::ceil(at + b * k)) + 1);
        };
        span(m_entry->visibleX0, m_entry->visibleX1, q.srcX, q.srcW, q.flipX, q.x, q.w, x0, x1);
        span(m_entry->visibleY0, m_entry->visibleY1, q.srcY, q.srcH, q.flipY, q.y, q.h, y0, y1);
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
    auto* base = static_cast<std::uint8_t*>(m_target->pixels);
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
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* __restrict drow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * m_target->pitch) + x0;
                if (a >= 255) {
                    std::fill_n(drow, n, (s & 0xFFFFFFu) | 0xFF000000u);
                    continue;
                }
                const std::uint32_t ia = 255 - a, srb = (s & 0xFF00FFu) * a, sg = (s & 0x00FF00u) * a;
                for (int i = 0; i < n; ++i) {
                    const std::uint32_t dd = drow[i];
                    const std::uint32_t rb = (srb + (dd & 0xFF00FFu) * ia) >> 8;
                    const std::uint32_t g = (sg + (dd & 0x00FF00u) * ia) >> 8;
                    const std::uint32_t outA = a + (((dd >> 24) * ia + 255) >> 8);
                    drow[i] = (outA << 24) | (rb & 0xFF00FFu) | (g & 0x00FF00u);
                }
            }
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
        std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * m_target->pitch) + x0;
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

void SdlPainter::Classify(const DrawList& list, const DrawCommand& cmd, float sx, float sy) {
    m_quads.clear();
    m_xy.clear();
    m_colors.clear();
    m_uv.clear();
    m_indices.clear();
    const float tw = cmd.texture ? float(cmd.texture->width()) : 1.0f, th = cmd.texture ? float(cmd.texture->height()) : 1.0f;
    auto outX = [&](const DrawVertex& v) { return m_viewport.x + v.position.x * sx; };
    auto outY = [&](const DrawVertex& v) { return m_viewport.y + (m_screen.y - v.position.y) * sy; };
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
    m_bx0 = m_by0 = INFINITY;
    m_bx1 = m_by1 = -INFINITY;
    for (std::uint32_t k = 0; k < count; ++k) {
        const DrawVertex& v = list.vertices[idx[k]];
        m_bx0 = std::min(m_bx0, outX(v));
        m_bx1 = std::max(m_bx1, outX(v));
        m_by0 = std::min(m_by0, outY(v));
        m_by1 = std::max(m_by1, outY(v));
    }
    std::uint32_t t = 0;
    for (; t + 6 <= count; t += 6) {
        // Two triangles that make one axis-aligned quad of one colour become a copy.
        const DrawVertex* v[6];
        for (int k = 0; k < 6; ++k) v[k] = &list.vertices[idx[t + k]];
        const DrawVertex* corners[4];
        int n = 0;
        bool ok = true;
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
        if (ok && n == 4) {
            float x0 = outX(*corners[0]), x1 = x0, y0 = outY(*corners[0]), y1 = y0;
            for (int m = 1; m < 4; ++m) {
                x0 = std::min(x0, outX(*corners[m]));
                x1 = std::max(x1, outX(*corners[m]));
                y0 = std::min(y0, outY(*corners[m]));
                y1 = std::max(y1, outY(*corners[m]));
            }
            constexpr float eps = 0.01f;
            float uL = 0, uR = 0, vT = 0, vB = 0;
            int seenCorners = 0;
            for (int m = 0; m < 4 && ok; ++m) {
                const float x = outX(*corners[m]), y = outY(*corners[m]);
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
                    const bool left = std::fabs(outX(*corners[m]) - x0) < eps, top = std::fabs(outY(*corners[m]) - y0) < eps;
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
                    q.srcX = static_cast<int>(std::lround(std::min(uL, uR) * tw));
                    q.srcY = static_cast<int>(std::lround(std::min(vT, vB) * th));
                    q.srcW = std::max(1, static_cast<int>(std::lround(std::fabs(uR - uL) * tw)));
                    q.srcH = std::max(1, static_cast<int>(std::lround(std::fabs(vB - vT) * th)));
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
        for (int k = 0; k < 6; ++k) addTriangleVertex(*v[k]);
    }
    for (; t < count; ++t) addTriangleVertex(list.vertices[idx[t]]);
}

void SdlPainter::DrawCommandClipped(const DrawList& list, const DrawCommand& cmd, SDL_Texture* tex, const Rect& clip) {
    const Material* m = cmd.material.get();
    const float sx = m_viewport.width / m_screen.x, sy = m_viewport.height / m_screen.y;
    auto toOutX = [&](float x) { return m_viewport.x + x * sx; };
    auto toOutY = [&](float y) { return m_viewport.y + (m_screen.y - y) * sy; };
    if (m && m->shader() == shaders::kSpotlightRect && m->GetFloat("_bNeedSet") >= 0.5f) {
        // Everything but the hole: the four bands around it.
        const Float4 cull = m->GetVector("_MaskCull");  // left, bottom, right, top (screen)
        const float l = toOutX(cull.x), r = toOutX(cull.z), t = toOutY(cull.w), b = toOutY(cull.y);
        const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
        SubmitClipped(tex, Intersect(clip, {x0, y0, x1 - x0, std::max(0.0f, t - y0)}));  // above
        SubmitClipped(tex, Intersect(clip, {x0, b, x1 - x0, std::max(0.0f, y1 - b)}));   // below
        SubmitClipped(tex, Intersect(clip, {x0, t, std::max(0.0f, l - x0), std::max(0.0f, b - t)}));
        SubmitClipped(tex, Intersect(clip, {r, t, std::max(0.0f, x1 - r), std::max(0.0f, b - t)}));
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
            SubmitClipped(tex, clip);
            return;
        }
        const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
        const int top = static_cast<int>(std::floor(cy - ry - 0.5f)), bottom = static_cast<int>(std::ceil(cy + ry + 0.5f));
        SubmitClipped(tex, Intersect(clip, {x0, y0, x1 - x0, std::max(0.0f, static_cast<float>(top) - y0)}));
        SubmitClipped(tex, Intersect(clip, {x0, static_cast<float>(bottom), x1 - x0, std::max(0.0f, y1 - static_cast<float>(bottom))}));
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
            for (std::size_t i = 0; i < m_quads.size(); ++i) m_quads[i].a = static_cast<std::uint8_t>(std::lround(alphas[i] * share));
            SubmitClipped(tex, Intersect(clip, {static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f}));
            for (std::size_t i = 0; i < m_quads.size(); ++i) m_quads[i].a = alphas[i];
        };
        for (int y = std::max(top, static_cast<int>(std::floor(y0))); y < std::min(bottom, static_cast<int>(std::ceil(y1))); ++y) {
            const float dy = std::min(std::fabs(y + 0.5f - cy) / (ry + 0.5f), 1.0f);
            const float half = (rx + 0.5f) * std::sqrt(1.0f - dy * dy);  // to the edge's outer side
            const int left = static_cast<int>(std::floor(cx - half)), right = static_cast<int>(std::ceil(cx + half));
            SubmitClipped(tex, Intersect(clip, {x0, static_cast<float>(y), std::max(0.0f, static_cast<float>(left) - x0), 1.0f}));
            SubmitClipped(tex, Intersect(clip, {static_cast<float>(right), static_cast<float>(y), std::max(0.0f, x1 - right), 1.0f}));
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
    SubmitClipped(tex, clip);
    (void)list;
}

bool SdlPainter::CoversOpaquely(const DrawList& list, const DrawCommand& cmd, const Rect& clip, const SDL_Rect& r) {
    if (cmd.indexCount != 6 || !cmd.texture || (cmd.material && !cmd.material->IsDefault())) return false;
    auto it = m_textures.find(cmd.texture->uid());
    if (it == m_textures.end() || !it->second.opaque) return false;
    if (clip.x > r.x || clip.y > r.y || clip.x + clip.width < r.x + r.w || clip.y + clip.height < r.y + r.h) return false;
    m_texture = cmd.texture.get();
    Classify(list, cmd, m_viewport.width / m_screen.x, m_viewport.height / m_screen.y);
    if (m_quads.size() != 1 || !m_indices.empty() || m_quads[0].a != 255) return false;
    // The pixels BlitQuad fills.
    const Quad& q = m_quads[0];
    return std::lround(q.x) <= r.x && std::lround(q.y) <= r.y && std::lround(q.x + q.w) >= r.x + r.w && std::lround(q.y + q.h) >= r.y + r.h;
}

void SdlPainter::Draw(const DrawList& list, Vec2i screen, Rect viewport, const std::vector<Rect>* regions) {
    m_screen = {std::max(screen.x, 1), std::max(screen.y, 1)};
    m_viewport = viewport;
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
            const int x0 = std::max(vp.x, static_cast<int>(std::lround(viewport.x + r.x * sx)));
            const int x1 = std::min(vp.x + vp.w, static_cast<int>(std::lround(viewport.x + (r.x + r.width) * sx)));
            const int y0 = std::max(vp.y, static_cast<int>(std::lround(viewport.y + (m_screen.y - (r.y + r.height)) * sy)));
            const int y1 = std::min(vp.y + vp.h, static_cast<int>(std::lround(viewport.y + (m_screen.y - r.y) * sy)));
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
        for (const SDL_Rect& r : m_drawn) SDL_FillRect(m_target, &r, clearPixel);
    }
    if (m_drawn.empty()) {
        if (m_target) {
            // Straight into memory: black bars, the clear colour over the screen.
            SDL_FillRect(m_target, nullptr, 0xFF000000u);
            SDL_FillRect(m_target, &vp, clearPixel);
        } else {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, cr, cg, cb, 255);
            SDL_RenderFillRect(m_renderer, &vp);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            m_sdlPending = true;
        }
        m_drawn.push_back(vp);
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
    if (m_target) {
        for (std::size_t c = 0; c < list.commands.size(); ++c) {
            const DrawCommand& cmd = list.commands[c];
            if (cmd.indexCount != 6 || !TextureFor(cmd.texture)) continue;
            const Rect clip = commandClip(cmd);
            for (std::size_t k = 0; k < m_drawn.size(); ++k)
                if (CoversOpaquely(list, cmd, clip, m_drawn[k])) m_firstVisible[k] = c;
        }
    }
    const std::size_t first = *std::min_element(m_firstVisible.begin(), m_firstVisible.end());
    for (std::size_t c = first; c < list.commands.size(); ++c) {
        const DrawCommand& cmd = list.commands[c];
        SDL_Texture* tex = TextureFor(cmd.texture);
        if (cmd.texture && !tex) continue;
        if (cmd.indexCount == 0) continue;
        m_texture = cmd.texture.get();
        Classify(list, cmd, sx, sy);
        const Rect clip = commandClip(cmd);
        for (std::size_t k = 0; k < m_drawn.size(); ++k) {
            if (c < m_firstVisible[k]) continue;
            const SDL_Rect& r = m_drawn[k];
            // Nothing of it reaches this rectangle.
            if (m_bx1 < r.x - 1 || m_bx0 > r.x + r.w + 1 || m_by1 < r.y - 1 || m_by0 > r.y + r.h + 1) continue;
            const Rect part = Intersect(clip, {float(r.x), float(r.y), float(r.w), float(r.h)});
            if (part.width <= 0 || part.height <= 0) continue;
            DrawCommandClipped(list, cmd, tex, part);
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
    m_sdlPending = false;
    if (++m_frame % 60 == 0) Purge();
}

void SdlPainter::Idle() {
    if (++m_frame % 60 == 0) Purge();
}

}  // namespace engine
