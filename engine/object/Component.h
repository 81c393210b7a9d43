// Component: behaviour attached to a GameObject, called by the engine at creation, once per
// frame, and at the app's focus, pause and quit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class World;
struct ComponentType;
class Task;
class TaskHandle;

// Duties of the engine towards a component (every call is guarded: an exception thrown by a
// hook is logged with the object's path and ends only that call):
//   Awake        once, when added to an object active in the hierarchy, or else at the
//                object's first activation (after the whole template or clone is built and
//                its refs are bound);
//   OnEnable     each time it becomes enabled and active in the hierarchy (after Awake);
//   Start        once, before its first Update, in creation order;
//   Update       every frame in the update phase, in creation order;
//   LateUpdate   every frame in the late phase, in creation order;
//   OnDisable    each time it stops being enabled and active, and before OnDestroy;
//   OnDestroy    at the end of the frame in which it (or its object) was destroyed, only if
//                it was ever awoken;
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit   on the app's changes.
// Components are owned by their GameObject. Hold them elsewhere only as Ref<T>.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    // The object's RectTransform, or nullptr when it has a plain Transform.
    RectTransform* rectTransform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awoken, and its object active in the hierarchy (and not destroyed).
    bool isActiveAndEnabled() const { return m_enabledNotified && !IsDestroyed(); }

    template <class T>
    T* GetComponent() const;

    // Starts a task owned by this component: it ends silently when the component or its
    // object is destroyed, or the object is deactivated. Runs at once up to its first wait.
    TaskHandle StartTask(Task task);
    // Ends every task this component started.
    void StopAllTasks();

    // The registered type name, or the C++ type name when the type has no name.
    std::string TypeName() const;
    // "Root/Child/Object <TypeName>": for log lines.
    std::string DebugName() const;

    // What the UI tree walk found this component to be (0 until it first looks). A component's
    // type never changes, and a failed dynamic_cast compares type names: asked afresh for every
    // component of every object each frame, it cost a busy battle a fifth of its frame.
    std::uint8_t uiKind() const { return m_uiKind; }
    void SetUiKind(std::uint8_t kind) const { m_uiKind = kind; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Called on a fresh copy after Instantiate has copied the declared fields from `source`
    // (refs into the copied tree already point at the copies). For state the descriptor
    // does not declare.
    virtual void OnCloned(const Component& source) {}
    // It catches touches or decides where they land (see GameObject::MayPlaceTouches).
    virtual bool placesTouches() const { return false; }

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentCloner;
    friend struct TemplateBuilder;

    GameObject* m_gameObject = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;  // OnEnable called and not yet matched by OnDisable
    bool m_destroyHooksDone = false;
    std::size_t m_worldIndex = 0;     // place in the World's creation-ordered list
    mutable std::uint8_t m_uiKind = 0;
};

}  // namespace engine

#include "engine/object/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
