/*
 * Keeps a table from event name to handlers and delivers a clip's event to the components of one
 * object. Registration wraps each method in a handler that first tests the component's type, so
 * sending can offer every handler to every component and count those that accept. Arguments are
 * converted on the way to the kind the method takes.
 */
#include "engine/anim/AnimationEvents.h"

#include <map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation already finds a working
// map.
std::map<std::string, std::vector<AnimationEvents::Handler>, std::less<>>& Registry() {
    static std::map<std::string, std::vector<AnimationEvents::Handler>, std::less<>> registry;
    return registry;
}

}  // namespace

// Handlers under one name add up in registration order; nothing is replaced.
bool AnimationEvents::Add(std::string function, Handler handler) {
    Registry()[std::move(function)].push_back(std::move(handler));
    return true;
}

float AnimationEvents::AsFloat(const AnimationEvent& e) {
    switch (e.arg) {
        case AnimationEvent::Arg::Float: return e.floatArg;
        case AnimationEvent::Arg::Int: return static_cast<float>(e.intArg);
        default: return 0.0f;
    }
}

// A float is cut toward zero, so 2.9 becomes 2. A string or a missing argument gives 0.
int AnimationEvents::AsInt(const AnimationEvent& e) {
    switch (e.arg) {
        case AnimationEvent::Arg::Int: return e.intArg;
        case AnimationEvent::Arg::Float: return static_cast<int>(e.floatArg);
        default: return 0;
    }
}

std::string AnimationEvents::AsString(const AnimationEvent& e) {
    switch (e.arg) {
        case AnimationEvent::Arg::String: return e.stringArg;
        case AnimationEvent::Arg::Int: return std::to_string(e.intArg);
        // std::to_string writes six decimals: 1.5 becomes "1.500000".
        case AnimationEvent::Arg::Float: return std::to_string(e.floatArg);
        default: return {};
    }
}

int AnimationEvents::Send(GameObject& object, const AnimationEvent& event) {
    const auto it = Registry().find(event.function);
    if (it == Registry().end()) return 0;
    const std::vector<Handler> handlers = it->second;  // a method may register more
    // Handles, not pointers: a method may destroy a sibling component.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components()) components.emplace_back(c.get());
    int ran = 0;
    for (const auto& ref : components) {
        for (const auto& handler : handlers) {
            Component* c = ref.Get();
            // An earlier method may have destroyed this component.
            if (!c) break;
            try {
                if (handler(*c, event)) {
                    ++ran;  // once per component, even when a base class registered it too
                    break;
                }
            } catch (const std::exception& e) {
                // A throwing handler isn't counted, and the component's next handler is still
                // tried.
                Log::Exception(e, c->DebugName() + " animation event " + event.function);
            } catch (...) {
                Log::Exception("unknown exception", c->DebugName() + " animation event " + event.function);
            }
        }
    }
    return ran;
}

}  // namespace engine
