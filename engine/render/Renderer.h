// Renderer: draws the object tree once per frame, behind one interface that knows no
// platform type; backends are made by name through one factory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

class Application;

struct RendererOptions {
    Vec2i windowSize{750, 1334};  // portrait, the templates' reference resolution
    std::string title = "Zorbits";
};

// Duties: report the screen's size, draw every loaded scene's tree in the render phase,
// write a screenshot on request. A backend that cannot draw stubs every call silently.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* Name() const = 0;
    // The drawable size in pixels.
    virtual Vec2i ScreenSize() const = 0;
    // The render phase of one frame.
    virtual void RenderFrame(Application& app) = 0;
    // Writes the last drawn frame as a PNG; false when the backend does not draw.
    virtual bool SaveScreenshot(const std::filesystem::path& file) { return false; }
    // The frame loop's pause between frames: returns after `seconds`, or earlier when the
    // platform has input waiting (a window's events), so that a still screen answers a
    // click at once. The input stays queued for the input step.
    virtual void WaitForInput(double seconds);

    // Frames drawn and shown, and frames left out because they would have shown the same
    // picture as the one on screen (backends that keep their output between frames).
    std::int64_t framesDrawn() const { return m_framesDrawn; }
    std::int64_t framesSkipped() const { return m_framesSkipped; }
    // Whether the latest frame drew anything.
    bool lastFrameDrawn() const { return m_lastDrawn; }

protected:
    void CountFrame(bool drawn) {
        ++(drawn ? m_framesDrawn : m_framesSkipped);
        m_lastDrawn = drawn;
    }

private:
    std::int64_t m_framesDrawn = 0;
    std::int64_t m_framesSkipped = 0;
    bool m_lastDrawn = true;
};

// Draws nothing: pure headless runs and tests.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Vec2i size = {750, 1334}) : m_size(size) {}
    const char* Name() const override { return "null"; }
    Vec2i ScreenSize() const override { return m_size; }
    void RenderFrame(Application&) override {}
    void SetScreenSize(Vec2i size) { m_size = size; }

private:
    Vec2i m_size;
};

using RendererFactory = std::function<std::unique_ptr<Renderer>(const RendererOptions&)>;

// Makes a backend known by name ("sdl", "offscreen"); "null" is always there.
void RegisterRendererBackend(std::string name, RendererFactory factory);
// The backend of that name, or nullptr (logged) when it is unknown or fails to open.
std::unique_ptr<Renderer> CreateRenderer(std::string_view name, const RendererOptions& options = {});
std::vector<std::string> RendererBackendNames();

}  // namespace engine
