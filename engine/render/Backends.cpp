/*
 * Passes two named creation functions to RegisterRendererBackend, each building its renderer from
 * the options it is given.
 */
#include "engine/render/Backends.h"

#include "engine/render/Renderer.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/render/sdl/SdlWindowRenderer.h"

namespace engine {

void RegisterRenderBackends() {
    // The initialiser of a local static runs once, even if first calls coincide, so repeated calls
    // register nothing twice.
    static const bool done = [] {
        RegisterRendererBackend("offscreen", [](const RendererOptions& o) -> std::unique_ptr<Renderer> {
            return OffscreenRenderer::Create(o.windowSize);
        });
        RegisterRendererBackend("sdl", [](const RendererOptions& o) -> std::unique_ptr<Renderer> {
            return SdlWindowRenderer::Create(o);
        });
        return true;
    }();
    (void)done;
}

}  // namespace engine
