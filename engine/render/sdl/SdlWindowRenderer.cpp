#include "engine/render/sdl/SdlWindowRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UiRenderer.h"

#ifdef ZORBITS_HAVE_X11
// Last: Xlib's macros (None, Status, ...) must not meet the engine's names.
#include <poll.h>

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

// OpenGL drawn by the processor (Mesa's llvmpipe or softpipe: no GPU, a virtual display):
// its threads take several cores to fill a full-screen frame our blitter fills on one.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    const bool software = text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
                          text.find("Software Rasterizer") != std::string::npos || text.find("swrast") != std::string::npos;
    if (software) Log::Info("SdlWindowRenderer: OpenGL is drawn in software (" + text + "); drawing the window ourselves");
    return software;
}

// Whether OpenGL here can be anything but a software rasteriser, known without loading it:
// loading it to ask costs a start some 30 threads and 60 MB. The software renderer is chosen
// outright when the environment asks for it (SDL_RENDER_DRIVER=software), or, on Linux, when
// the system has no GPU device for a driver to open.
bool MayHaveGpu() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) return false;
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const RendererOptions& options) {
    // A software renderer's window surface goes straight to the display, not through yet
    // another OpenGL texture (SDL's default on X11). The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlWindowRenderer: no display: ") + SDL_GetError());
        return nullptr;
    }
    // Portrait, as large as the display allows without exceeding the requested size.
    int w = std::max(options.windowSize.x, 1), h = std::max(options.windowSize.y, 1);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const int maxH = static_cast<int>(usable.h * 0.92f);
        if (h > maxH) {
            w = std::max(1, w * maxH / h);
            h = maxH;
        }
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("SdlWindowRenderer: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = MayHaveGpu() ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer && RasterisesInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("SdlWindowRenderer: cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(window, renderer));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_painter = std::make_unique<SdlPainter>(renderer, BlitTarget());
#ifdef ZORBITS_HAVE_X11
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) m_x11Display = wm.info.x11.display;
#endif
    Log::Info(std::string("SdlWindowRenderer: drawing with ") + (info.name ? info.name : "?") + (m_software ? " (blitting into the window surface)" : ""));
    SDL_AddEventWatch(&SdlWindowRenderer::OnWindowEvent, this);
}

SdlWindowRenderer::~SdlWindowRenderer() {
    SDL_DelEventWatch(&SdlWindowRenderer::OnWindowEvent, this);
    m_painter.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    // The video subsystem stays up for the rest of the process: shutting it down unloads
    // the display libraries SDL opened, and a window opened again (a restarted engine, the
    // next test) would load them anew.
}

Vec2i SdlWindowRenderer::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

void SdlWindowRenderer::SetWindowSize(Vec2i size) { SDL_SetWindowSize(m_window, std::max(size.x, 1), std::max(size.y, 1)); }

void SdlWindowRenderer::PostWindowEvent(WindowEvent event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(m_window);
    switch (event) {
        case WindowEvent::Close: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
        case WindowEvent::Minimize: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowEvent::Restore: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case WindowEvent::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowEvent::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    }
    SDL_PushEvent(&e);
}

Rect SdlWindowRenderer::Viewport() const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    ow = std::max(ow, 1);
    oh = std::max(oh, 1);
    float w = static_cast<float>(ow);
    const float h = static_cast<float>(oh);
    if (w / h > kWidestAspect) w = std::round(h * kWidestAspect);
    return {std::floor((ow - w) * 0.5f), 0.0f, w, h};
}

Vec2i SdlWindowRenderer::ScreenSize() const {
    const Rect v = Viewport();
    return {static_cast<int>(v.width), static_cast<int>(v.height)};
}

Vec2 SdlWindowRenderer::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    const float px = x * ow / std::max(ww, 1), py = y * oh / std::max(wh, 1);
    const Rect v = Viewport();
    return {px - v.x, v.height - (py - v.y)};
}

void SdlWindowRenderer::RenderFrame(Application& app) {
    if (!m_inputInstalled) {
        // The window's events arrive through the input system from the next frame on.
        InputSystem& input = app.GetOrAddSystem<InputSystem>();
        if (!input.source()) input.SetSource(std::make_unique<SdlInput>(*this));
        m_inputInstalled = true;
    }
    const Vec2i screen = ScreenSize();
    const Rect viewport = Viewport();
    if (m_shown.Unchanged(screen, viewport)) {
        m_painter->Idle();
        CountFrame(false);
        return;
    }
    const std::uint64_t changes = PictureChanges::Count();
    UiRenderer::BuildDrawList(m_list);
    // A back buffer (a GPU's) is undefined after a present: only our own blitting into the
    // window's surface, which keeps its pixels, can draw just what changed.
    SDL_Surface* target = BlitTarget();
    const bool partial = target && m_shown.Changes(m_list, screen, viewport, m_changed);
    if (partial && m_changed.empty()) {
        m_shown.Confirm(changes);
        m_painter->Idle();
        CountFrame(false);
        return;
    }
    if (!target && m_shown.Matches(m_list, screen, viewport)) {
        m_shown.Confirm(changes);
        m_painter->Idle();
        CountFrame(false);
        return;
    }
    m_painter->SetTarget(target);
    m_painter->Draw(m_list, screen, viewport, partial ? &m_changed : nullptr);
    const auto& drawn = m_painter->drawnRects();
    if (target && partial && !drawn.empty()) SDL_UpdateWindowSurfaceRects(m_window, drawn.data(), static_cast<int>(drawn.size()));
    else SDL_RenderPresent(m_renderer);
    m_shown.Take(m_list, screen, viewport, changes);
    if (framesDrawn() == 0) Log::Info("SdlWindowRenderer: first frame shown at " + std::to_string(WallSeconds()) + " (wall clock)");
    if (!m_contentShown && !m_list.commands.empty()) {
        m_contentShown = true;
        Log::Info("SdlWindowRenderer: first frame with content shown at " + std::to_string(WallSeconds()) + " (wall clock)");
    }
    CountFrame(true);
}

SDL_Surface* SdlWindowRenderer::BlitTarget() const {
    if (!m_software) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    // The blitter writes 32-bit xRGB pixels; any other surface is left to SDL's drawing.
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0xFF0000u ||
        surface->format->Gmask != 0xFF00u || surface->format->Bmask != 0xFFu)
        return nullptr;
    return surface;
}

int SdlWindowRenderer::OnWindowEvent(void* self, SDL_Event* event) {
    auto* me = static_cast<SdlWindowRenderer*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(me->m_window)) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The window's picture is lost or stretched: the next frame draws in full.
            me->m_shown.Invalidate();
            break;
        default: break;
    }
    return 0;
}

bool SdlWindowRenderer::EventsToPump() {
    constexpr int kQuietFrames = 60;
    m_quietFrames = std::exchange(m_waitedQuietly, false) ? m_quietFrames + 1 : 0;
    if (m_quietFrames < kQuietFrames || m_quietFrames % kQuietFrames == 0) return true;
#ifdef ZORBITS_HAVE_X11
    if (auto* display = static_cast<Display*>(m_x11Display)) {
        if (XEventsQueued(display, QueuedAlready) != 0) return true;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        return poll(&connection, 1, 0) != 0;
    }
#endif
    return true;
}

void SdlWindowRenderer::WaitForInput(double seconds) {
    m_waitedQuietly = false;
    const int ms = static_cast<int>(seconds * 1000.0);
    // Under a millisecond there is nothing to wait for.
    if (ms <= 0) return;
#ifdef ZORBITS_HAVE_X11
    // On X11 the wait is on the display's connection alone: SDL's wait reads the connection a
    // dozen times before it sleeps, which costs a still screen more than its whole frame.
    // Whatever is queued already (in SDL or in Xlib) is taken by the next frame at once.
    if (auto* display = static_cast<Display*>(m_x11Display); display && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        XFlush(display);
        if (XEventsQueued(display, QueuedAlready) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            m_waitedQuietly = poll(&connection, 1, ms) == 0;
        }
        return;
    }
#endif
    // Leaves the event queued.
    SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlWindowRenderer::SaveScreenshot(const std::filesystem::path& file) {
    const Rect v = Viewport();
    const Vec2i size = ScreenSize();
    // The back buffer is undefined after a present: draw the frame again, then read it.
    UiRenderer::BuildDrawList(m_list);
    m_painter->SetTarget(BlitTarget());
    m_painter->Draw(m_list, size, v);
    Texture shot(size.x, size.y);
    SDL_Rect r{static_cast<int>(v.x), static_cast<int>(v.y), size.x, size.y};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ARGB8888, shot.pixels().data(), size.x * 4) != 0) {
        Log::Error(std::string("SdlWindowRenderer: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    for (Pixel& p : shot.pixels()) p |= 0xFF000000u;
    return shot.SavePng(file);
}

}  // namespace engine
