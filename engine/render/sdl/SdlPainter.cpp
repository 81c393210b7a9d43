#include "engine/render/sdl/SdlPainter.h"

#include <algorithm>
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

SdlPainter::SdlPainter(SDL_Renderer* renderer) : m_renderer(renderer) {}

SdlPainter::~SdlPainter() {
    for (auto& [uid, e] : m_textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlPainter::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    Entry& e = m_textures[texture->uid()];
    if (e.texture && (e.width != texture->width() || e.height != texture->height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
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
    }
    return e.texture;
}

void SdlPainter::Purge() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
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
    SDL_RenderSetClipRect(m_renderer, &r);
    const int n = static_cast<int>(m_xy.size() / 2);
    SDL_RenderGeometryRaw(m_renderer, tex, m_xy.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(m_colors.data()),
                          sizeof(int), m_uv.data(), 2 * sizeof(float), n, m_indices.data(), static_cast<int>(m_indices.size()),
                          sizeof(int));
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
        const Float4 c = m->GetVector("_Center");
        const Vec2 centre = cmd.localToScreen.MultiplyPoint({c.x, c.y});
        const float radiusScreen = m->GetFloat("_Silder") * std::sqrt(std::fabs(cmd.localToScreen.a * cmd.localToScreen.d -
                                                                               cmd.localToScreen.b * cmd.localToScreen.c));
        const float cx = toOutX(centre.x), cy = toOutY(centre.y);
        const float rx = radiusScreen * sx, ry = radiusScreen * sy;
        if (rx <= 0.5f || ry <= 0.5f) {
            SubmitClipped(tex, clip);
            return;
        }
        const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
        SubmitClipped(tex, Intersect(clip, {x0, y0, x1 - x0, std::max(0.0f, (cy - ry) - y0)}));
        SubmitClipped(tex, Intersect(clip, {x0, cy + ry, x1 - x0, std::max(0.0f, y1 - (cy + ry))}));
        // Bands two pixels high: left and right of the circle's chord.
        constexpr float kBand = 2.0f;
        for (float y = cy - ry; y < cy + ry; y += kBand) {
            const float mid = std::min(y + kBand * 0.5f, cy + ry) - cy;
            const float half = rx * std::sqrt(std::max(0.0f, 1.0f - (mid * mid) / (ry * ry)));
            const float h = std::min(kBand, cy + ry - y);
            SubmitClipped(tex, Intersect(clip, {x0, y, std::max(0.0f, (cx - half) - x0), h}));
            SubmitClipped(tex, Intersect(clip, {cx + half, y, std::max(0.0f, x1 - (cx + half)), h}));
        }
        return;
    }
    SubmitClipped(tex, clip);
    (void)list;
}

void SdlPainter::Draw(const DrawList& list, Vec2i screen, Rect viewport) {
    m_screen = {std::max(screen.x, 1), std::max(screen.y, 1)};
    m_viewport = viewport;
    const Color& cc = list.clearColor;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(cc.r * 255), static_cast<Uint8>(cc.g * 255), static_cast<Uint8>(cc.b * 255), 255);
    SDL_Rect vp{static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
    SDL_RenderFillRect(m_renderer, &vp);
    const float sx = viewport.width / m_screen.x, sy = viewport.height / m_screen.y;
    for (const DrawCommand& cmd : list.commands) {
        SDL_Texture* tex = TextureFor(cmd.texture);
        if (cmd.texture && !tex) continue;
        m_xy.clear();
        m_colors.clear();
        m_uv.clear();
        m_indices.clear();
        // Only the vertices this command uses, re-indexed from 0.
        std::uint32_t lo = ~0u, hi = 0;
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
            const std::uint32_t v = list.indices[cmd.firstIndex + i];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (cmd.indexCount == 0) continue;
        for (std::uint32_t v = lo; v <= hi; ++v) {
            const DrawVertex& dv = list.vertices[v];
            m_xy.push_back(viewport.x + dv.position.x * sx);
            m_xy.push_back(viewport.y + (m_screen.y - dv.position.y) * sy);
            SDL_Color c{dv.color.r, dv.color.g, dv.color.b, dv.color.a};
            int packed;
            static_assert(sizeof(SDL_Color) == sizeof(int));
            std::memcpy(&packed, &c, sizeof(int));
            m_colors.push_back(packed);
            m_uv.push_back(dv.uv.x);
            m_uv.push_back(dv.uv.y);
        }
        for (std::uint32_t i = 0; i < cmd.indexCount; ++i) m_indices.push_back(static_cast<int>(list.indices[cmd.firstIndex + i] - lo));
        Rect clip = viewport;
        if (cmd.clipped) {
            const Rect c{viewport.x + cmd.clip.x * sx, viewport.y + (m_screen.y - (cmd.clip.y + cmd.clip.height)) * sy,
                         cmd.clip.width * sx, cmd.clip.height * sy};
            clip = Intersect(clip, c);
        }
        DrawCommandClipped(list, cmd, tex, clip);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);
    if (++m_frame % 60 == 0) Purge();
}

}  // namespace engine
