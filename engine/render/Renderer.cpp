/*
 * Keeps a table of factories by name, from which renderers are made, and supplies the default
 * pause between frames.
 */
#include "engine/render/Renderer.h"

#include <chrono>
#include <map>
#include <thread>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Built on first use, so a backend may register during static initialisation and still find the
// table ready, with "null" in it. The transparent comparison lets a string_view be looked up
// without a copy.
std::map<std::string, RendererFactory, std::less<>>& Backends() {
    static std::map<std::string, RendererFactory, std::less<>> backends{
        {"null", [](const RendererOptions& o) -> std::unique_ptr<Renderer> { return std::make_unique<NullRenderer>(o.windowSize); }}};
    return backends;
}

}  // namespace

// Sleeps the full time, as no input is known here; zero or less returns at once.
void Renderer::WaitForInput(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A name already present, even "null", gets the new factory.
void RegisterRendererBackend(std::string name, RendererFactory factory) { Backends()[std::move(name)] = std::move(factory); }

std::unique_ptr<Renderer> CreateRenderer(std::string_view name, const RendererOptions& options) {
    auto& backends = Backends();
    auto it = backends.find(name);
    if (it == backends.end()) {
        Log::Error("Renderer: no backend named \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto renderer = it->second(options);
    if (!renderer) Log::Error("Renderer: backend \"" + std::string(name) + "\" failed to open");
    return renderer;
}

std::vector<std::string> RendererBackendNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Backends()) names.push_back(name);
    return names;
}

}  // namespace engine
