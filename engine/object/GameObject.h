// GameObject: a named node of the object tree, owning its children, its Transform and its
// components.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {

class Component;
class RectTransform;
class Scene;
class World;
struct ComponentType;

template <class T>
const ComponentType& ComponentTypeOf();

// A parent owns its children; an object owns its components. Root objects are owned by
// their scene. Everybody else holds a Ref<GameObject>.
//
// Warning: a destroyed object stays in its parent's child list (childCount, GetChild) until
// the end of the frame, as code that destroys and rebuilds children in one frame expects;
// Find and GetComponent skip it, and every Ref to it is already null.
class GameObject : public Object {
public:
    // Creates an active object under `parent`, or a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Same, with a RectTransform in place of the plain Transform.
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    // --- identity and activity ---
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool activeSelf() const { return m_activeSelf; }
    // Something at or below this object catches or places touches (a graphic that takes
    // them, a camera), switched on or not: a change confined to an object without one cannot
    // move what a touch lands on.
    bool MayPlaceTouches() const;
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    // "Root/Child/Object": the names from the root down, for log lines.
    std::string Path() const;
    // The scene owning this object's root.
    Scene* scene() const;

    // --- transform ---
    Transform& transform() { return *m_transform; }
    const Transform& transform() const { return *m_transform; }
    // nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // Swaps a plain Transform for a RectTransform (keeps position, rotation and scale).
    RectTransform& EnsureRectTransform();

    // --- hierarchy ---
    GameObject* parent() const { return m_parent; }
    GameObject* root();
    std::size_t childCount() const { return m_children.size(); }
    // nullptr when out of range.
    GameObject* GetChild(std::size_t index) const;
    // Moves under `parent` (nullptr: a root of this object's scene). Keeps the local position,
    // rotation and scale, or with `worldPositionStays` the world ones. Refused (logged) when
    // `parent` is this object or one of its descendants.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // or is it

    // Descendant by exact path of names ("BattleRoot/gridBg (2)"; names may hold CJK text,
    // spaces and leading blanks). nullptr when any segment is missing. Silent.
    GameObject* Find(std::string_view path) const;
    // Same, but a miss logs `Find: "path" not found (relative to "Start/Path")`.
    GameObject* FindRequired(std::string_view path) const;
    // Object by exact path from a root of a loaded scene (persistent objects included).
    static GameObject* FindGlobal(std::string_view path);

    // --- components ---
    // Adds a component. Awake and OnEnable run at once when the object is active in the
    // hierarchy (Awake waits for the first activation otherwise).
    template <class T, class... Args>
        requires std::derived_from<T, Component>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), &ComponentTypeOf<T>());
        return raw;
    }
    // The first live component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (!child->IsDestroyed())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object or the nearest ancestor carrying a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Components in the order they were added (destroyed ones included until freed).
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Adds a component of a registered type (templates use it).
    Component* AddComponentOfType(const ComponentType& type);

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend struct ComponentCloner;
    friend struct TemplateBuilder;
    friend class TaskScheduler;
    friend void DontDestroyOnLoad(GameObject* root);

    GameObject(std::string name, bool rect);
    static GameObject* CreateIn(std::string name, GameObject* parent, bool rect, bool building);
    std::vector<std::unique_ptr<GameObject>>& OwnerList();
    void Attach(std::unique_ptr<Component> component, const ComponentType* type);
    static bool IsGone(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : m_children)
            if (!child->IsDestroyed()) child->CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachFromOwner();
    static void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
    void RefreshActiveInHierarchy();  // this object and its subtree

    std::string m_name;
    std::unique_ptr<Transform> m_transform;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // roots only
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_building = false;     // being built by a template or a clone: no hooks yet
    int m_taskCount = 0;         // tasks owned by this object or its components
};

// --- free functions of the object tree ---

// Marks the object (with its subtree and components) destroyed at once and frees it at the
// end of the frame: OnDisable, then OnDestroy, then release. Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& ref) { Destroy(ref.Get()); }
// Moves a root object into the persistent scene so that scene switches keep it.
void DontDestroyOnLoad(GameObject* root);

// Copies a live object with its subtree under `parent` (nullptr: a root of the active scene),
// named "<name>(Clone)". Declared fields are copied; refs that point into the copied tree
// point at the copies. Hooks run after the whole copy is built. nullptr (and one logged line)
// when a component type cannot be copied.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine

#include "engine/object/ComponentType.h"
