// The single instance of an engine component that must exist once and survive scene
// changes (the clock, the named object pools).
#pragma once

#include <concepts>

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// Use: `class PoolManager : public MonoSingleton<PoolManager> { ... void Init() override; void
// Dispose() override; };` T needs a public parameterless constructor (the engine makes it).
// A derived class that extends Awake calls MonoSingleton<T>::Awake() first.
//
// The first T to come into existence becomes the instance: its object is kept across scene
// changes and Init runs on it. A later T (say, placed in a scene loaded afterwards) destroys
// its own object on arrival and never runs Init.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // T's instance: the live one, else an active T found among the loaded scenes' objects,
    // else a new object named after T ("PoolManager") carrying a new T, whose Init has run
    // by the time this returns. Needs a running engine.
    static T& Instance() {
        static_assert(std::derived_from<T, MonoSingleton<T>>, "T derives from MonoSingleton<T>");
        if (T* live = s_instance.Get()) return *live;
        if (T* found = FindLoaded()) {
            s_instance = engine::Ref<T>(found);
            return *found;
        }
        engine::GameObject* object = engine::GameObject::Create(ShortTypeName(typeid(T)));
        T* added = object->AddComponent<T>();  // Awake runs now and takes the instance
        if (T* live = s_instance.Get()) return *live;
        return *added;
    }

    // True while a live instance exists.
    static bool HasInstance() { return s_instance.Get() != nullptr; }

    // Runs once on the instance, when it is created.
    virtual void Init() = 0;
    // Nothing calls it; kept for the derived classes' own use.
    virtual void Dispose() = 0;

protected:
    // The creation step: the engine calls it when a T comes into existence.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* live = s_instance.Get(); live && live != self) {
            engine::Destroy(gameObject());
            return;
        }
        if (s_instance.Get() == self) return;
        s_instance = engine::Ref<T>(self);
        engine::DontDestroyOnLoad(gameObject());
        Init();
    }

private:
    static T* FindLoaded() {
        engine::Application* app = engine::Application::Current();
        if (!app) return nullptr;
        for (engine::Scene* scene : app->scenes().loadedScenes())
            for (std::size_t i = 0; i < scene->rootCount(); ++i)
                if (engine::GameObject* root = scene->GetRoot(i); root && !root->IsDestroyed())
                    if (T* found = root->template GetComponentInChildren<T>()) return found;
        return nullptr;
    }

    static inline engine::Ref<T> s_instance;
};
