// SdlWindowRenderer: the game's window: opens at a portrait size that fits the display,
// draws and presents a frame only when it shows something new (or the window lost its
// picture), and keeps the portrait layout when resized (extra width is bars).
//
// Where the default renderer is OpenGL on a software rasteriser (no GPU), the window is
// drawn by our own blitter into its surface instead: the same pixels for a fraction of the
// processor time the rasteriser's threads take.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlPainter;

class SdlWindowRenderer final : public Renderer {
public:
    // Screens wider than this (width / height) are drawn as this shape, centred.
    static constexpr float kWidestAspect = 0.75f;

    // nullptr (logged) when no display can be opened.
    static std::unique_ptr<SdlWindowRenderer> Create(const RendererOptions& options);
    ~SdlWindowRenderer() override;

    const char* Name() const override { return "sdl"; }
    Vec2i ScreenSize() const override;
    void RenderFrame(Application& app) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void WaitForInput(double seconds) override;

    SDL_Window* window() const { return m_window; }
    // The window's size in the desktop's units, and a request to change it.
    Vec2i windowSize() const;
    void SetWindowSize(Vec2i size);

    // Posts a window happening to the event queue as the desktop would (tools and tests);
    // it is acted on in the next frame's input step.
    enum class WindowEvent { Close, Minimize, Restore, FocusLost, FocusGained };
    void PostWindowEvent(WindowEvent event);
    // Where the game's screen lies in the window's drawable pixels (origin top left).
    Rect Viewport() const;
    // A window point (SDL's logical coordinates, origin top left) in screen pixels.
    Vec2 WindowToScreen(float x, float y) const;
    // Whether this frame's input step must have SDL read the desktop's events. Not once the
    // display's connection has been silent through a second of waits and is still: reading
    // it costs a still screen a sixth of its frame. Even then once a second (SDL keeps the
    // screensaver off there, and hears its other sources).
    bool EventsToPump();

private:
    SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer);
    static int OnWindowEvent(void* self, SDL_Event* event);
    // The surface our blitter draws into (software rendering), or nullptr.
    SDL_Surface* BlitTarget() const;

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    bool m_software = false;
    void* m_x11Display = nullptr;  // the X connection the window is on (X11 only)
    bool m_waitedQuietly = false;  // the last wait ran to its end with nothing from the display
    int m_quietFrames = 0;         // frames in a row after such waits
    std::unique_ptr<SdlPainter> m_painter;
    DrawList m_list;
    FrameSnapshot m_shown;
    std::vector<Rect> m_changed;
    bool m_inputInstalled = false;
    bool m_contentShown = false;  // a frame with anything to draw has been shown
};

}  // namespace engine
