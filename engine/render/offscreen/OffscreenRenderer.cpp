/*
 * Keeps the UI's picture in a memory surface and repaints as little of it as it can. RenderFrame
 * first asks whether any change was noted, then builds the draw list and compares it with the
 * snapshot of what was last painted, and only then paints the whole surface or the changed
 * regions. Paint is where the surface, m_shown and m_drawn are brought into step. DrawNow paints
 * everything without comparing, Resize clears m_drawn so that the next frame is painted whole, and
 * screenshots copy the surface.
 */
#include "engine/render/offscreen/OffscreenRenderer.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(Vec2i size) {
    size = {std::max(size.x, 1), std::max(size.y, 1)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("OffscreenRenderer: cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("OffscreenRenderer: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(size, surface, renderer));
}

OffscreenRenderer::OffscreenRenderer(Vec2i size, SDL_Surface* surface, SDL_Renderer* renderer)
    : m_size(size), m_surface(surface), m_renderer(renderer), m_painter(std::make_unique<SdlPainter>(renderer, surface)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The painter goes first because its destructor destroys textures that belong to the renderer,
    // and the renderer goes before the surface it draws into.
    m_painter.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::Resize(Vec2i size) {
    size = {std::max(size.x, 1), std::max(size.y, 1)};
    if (size == m_size) return;
    // The new pair is made before the old one is released, so a failure leaves the old size,
    // surface and picture in use.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface) SDL_FreeSurface(surface);
        Log::Error(std::string("OffscreenRenderer: cannot resize: ") + SDL_GetError());
        return;
    }
    m_painter.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
    m_surface = surface;
    m_renderer = renderer;
    m_painter = std::make_unique<SdlPainter>(renderer, surface);
    // A new painter knows nothing of an earlier SetPainterThreads, so the kept count is handed on.
    m_painter->SetThreads(m_painterThreads);
    m_size = size;
    m_drawn = false;
}

void OffscreenRenderer::SetPainterThreads(int threads) {
    m_painterThreads = threads;
    m_painter->SetThreads(threads);
}

void OffscreenRenderer::DrawNow() {
    // Nothing drawn changed since the list was built (every change notes itself, as the
    // frames left undrawn rely on): it is the list to draw.
    if (!m_drawn || PictureChanges::Count() != m_listChanges) {
        // Read before the build: if the count is 7 here and a change noted during the build makes
        // it 8, the next call sees the difference and builds again.
        m_listChanges = PictureChanges::Count();
        UiRenderer::BuildDrawList(m_list);
    }
    Paint(nullptr);
}

void OffscreenRenderer::Paint(const std::vector<Rect>* regions) {
    const Rect whole{0, 0, static_cast<float>(m_size.x), static_cast<float>(m_size.y)};
    m_painter->Draw(m_list, m_size, whole, regions);
    m_painted = 0;
    // Sums what the painter really drew, which can be the whole screen although regions were
    // passed; rectangles of 10 × 20 and 5 × 4 pixels give 220.
    for (const SDL_Rect& r : m_painter->drawnRects()) m_painted += static_cast<std::int64_t>(r.w) * r.h;
    m_shown.Take(m_list, m_size, whole, m_listChanges);
    m_drawn = true;
}

void OffscreenRenderer::RenderFrame(Application&) {
    const Rect whole{0, 0, static_cast<float>(m_size.x), static_cast<float>(m_size.y)};
    if (m_drawn && m_shown.Unchanged(m_size, whole)) {
#ifndef NDEBUG
        // Every change to what is drawn notes itself; a picture that differs all the same is
        // a change that slipped past, and would never reach the screen.
        DrawList check;
        UiRenderer::BuildDrawList(check);
        if (!m_shown.Matches(check, m_size, whole)) {
            Log::Error("OffscreenRenderer: the picture changed, but no change to it was noted");
            std::abort();
        }
#endif
        // Still counts a frame in the painter, so its kept copies age and are purged while the
        // picture stands still.
        m_painter->Idle();
        CountFrame(false);
        return;
    }
    m_listChanges = PictureChanges::Count();
    UiRenderer::BuildDrawList(m_list);
    // When Changes returns false, m_changed is not used and everything is painted.
    if (!m_drawn || !m_shown.Changes(m_list, m_size, whole, m_changed)) {
        Paint(nullptr);
        CountFrame(true);
        return;
    }
    // The surface still holds the same picture: nothing to draw.
    if (m_changed.empty()) {
        // No Paint means no Take, so the snapshot is given the newer count here.
        m_shown.Confirm(m_listChanges);
        m_painter->Idle();
        CountFrame(false);
        return;
    }
    Paint(&m_changed);
    CountFrame(true);
}

std::shared_ptr<Texture> OffscreenRenderer::CaptureFrame() const {
    auto out = std::make_shared<Texture>(m_size.x, m_size.y);
    SDL_LockSurface(m_surface);
    // Row by row, since the surface's pitch may exceed width × 4 bytes while the texture's rows
    // are packed.
    for (int y = 0; y < m_size.y; ++y)
        std::memcpy(&out->pixels()[static_cast<std::size_t>(y) * m_size.x],
                    static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<std::size_t>(y) * m_surface->pitch,
                    static_cast<std::size_t>(m_size.x) * 4);
    SDL_UnlockSurface(m_surface);
    // The surface's alpha is whatever blending left; a screenshot is opaque.
    for (Pixel& p : out->pixels()) p |= 0xFF000000u;
    return out;
}

bool OffscreenRenderer::SaveScreenshot(const std::filesystem::path& file) {
    // Draws only when the surface holds no picture yet, as after Create or Resize; otherwise the
    // last painted frame is saved, even if changes were noted since.
    if (!m_drawn) DrawNow();
    return CaptureFrame()->SavePng(file);
}

}  // namespace engine
