// OffscreenRenderer: draws frames into memory with SDL's software renderer, so that
// screenshots work without a display (CI, headless runs). A frame that would show the same
// picture as the surface holds is not drawn again, and a changed one only where it changed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlPainter;
class Texture;

class OffscreenRenderer final : public Renderer {
public:
    // nullptr (logged) when SDL cannot make the surface.
    static std::unique_ptr<OffscreenRenderer> Create(Vec2i size);
    ~OffscreenRenderer() override;

    const char* Name() const override { return "offscreen"; }
    Vec2i ScreenSize() const override { return m_size; }
    void RenderFrame(Application& app) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // The last drawn frame (top row first); a copy.
    std::shared_ptr<Texture> CaptureFrame() const;
    // Draws the UI now, outside the frame loop (tests).
    void DrawNow();
    // Changes the screen size (the next frame draws at the new size).
    void Resize(Vec2i size);
    const DrawList& lastDrawList() const { return m_list; }
    // Pixels the last drawn frame cleared and drew again (all of them, or what changed).
    std::int64_t lastPaintedPixels() const { return m_painted; }
    // The threads frames are blended with (SdlPainter::SetThreads; tests).
    void SetPainterThreads(int threads);

private:
    OffscreenRenderer(Vec2i size, SDL_Surface* surface, SDL_Renderer* renderer);
    // Everything, or only the regions that changed since the surface's picture.
    void Paint(const std::vector<Rect>* regions);
    Vec2i m_size;
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::unique_ptr<SdlPainter> m_painter;
    DrawList m_list;
    FrameSnapshot m_shown;
    std::vector<Rect> m_changed;
    std::uint64_t m_listChanges = 0;  // PictureChanges::Count() before m_list was built
    bool m_drawn = false;
    std::int64_t m_painted = 0;
    int m_painterThreads = 0;
};

}  // namespace engine
