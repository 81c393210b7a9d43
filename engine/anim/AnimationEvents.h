// AnimationEvents: the methods that animation clips may call by name at their event times.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Component;
class GameObject;

// A component type names its event methods once, where its layer registers its components:
//   AnimationEvents::Register<PopText>("Hide", &PopText::Hide);
// A clip event "Hide" then calls Hide on every component of the animator's object that is a
// PopText (or derives from it). Methods take nothing, a float, an int or a const string&;
// the event's argument is converted when its kind differs.
class AnimationEvents {
public:
    // True when the component was of the handler's type (and the method ran).
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;

    template <class T>
    static bool Register(std::string function, void (T::*method)()) {
        return Add(std::move(function), Bind<T>([method](T& t, const AnimationEvent&) { (t.*method)(); }));
    }
    template <class T>
    static bool Register(std::string function, void (T::*method)(float)) {
        return Add(std::move(function), Bind<T>([method](T& t, const AnimationEvent& e) { (t.*method)(AsFloat(e)); }));
    }
    template <class T>
    static bool Register(std::string function, void (T::*method)(int)) {
        return Add(std::move(function), Bind<T>([method](T& t, const AnimationEvent& e) { (t.*method)(AsInt(e)); }));
    }
    template <class T>
    static bool Register(std::string function, void (T::*method)(const std::string&)) {
        return Add(std::move(function), Bind<T>([method](T& t, const AnimationEvent& e) { (t.*method)(AsString(e)); }));
    }

    // Calls the event's method on the object's components, in their order. Returns how many
    // ran; a method that throws is logged and the others still run.
    static int Send(GameObject& object, const AnimationEvent& event);

private:
    template <class T, class F>
    static Handler Bind(F call) {
        return [call](Component& c, const AnimationEvent& e) {
            if (auto* t = dynamic_cast<T*>(&c)) {
                call(*t, e);
                return true;
            }
            return false;
        };
    }
    static bool Add(std::string function, Handler handler);
    static float AsFloat(const AnimationEvent& e);
    static int AsInt(const AnimationEvent& e);
    static std::string AsString(const AnimationEvent& e);
};

}  // namespace engine
