// The UI's pointer and key events: what a handler receives, the handler interfaces a
// component implements, and ExecuteEvents to send one event to one object or up its tree.
#pragma once

#include <exception>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"

namespace engine {

class Camera;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vec2 screenPosition;
    int depth = -1;         // draw order; higher is in front
    int sortingOrder = 0;   // of its canvas
    const Camera* camera = nullptr;
    GameObject* object() const { return gameObject.Get(); }
    bool isValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;   // -1 the left mouse button, else the finger id
    int button = 0;       // 0 left, 1 right, 2 middle
    Vec2 position;        // screen pixels, origin bottom left
    Vec2 delta;           // since the last frame
    Vec2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

// --- handler interfaces ---
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };

namespace detail {
template <class H, class D>
void CallHandler(H& h, D& d) {
    if constexpr (std::is_same_v<H, IPointerDownHandler>) h.OnPointerDown(d);
    else if constexpr (std::is_same_v<H, IPointerUpHandler>) h.OnPointerUp(d);
    else if constexpr (std::is_same_v<H, IPointerClickHandler>) h.OnPointerClick(d);
    else if constexpr (std::is_same_v<H, IPointerEnterHandler>) h.OnPointerEnter(d);
    else if constexpr (std::is_same_v<H, IPointerExitHandler>) h.OnPointerExit(d);
    else if constexpr (std::is_same_v<H, IInitializePotentialDragHandler>) h.OnInitializePotentialDrag(d);
    else if constexpr (std::is_same_v<H, IBeginDragHandler>) h.OnBeginDrag(d);
    else if constexpr (std::is_same_v<H, IDragHandler>) h.OnDrag(d);
    else if constexpr (std::is_same_v<H, IEndDragHandler>) h.OnEndDrag(d);
    else if constexpr (std::is_same_v<H, IDropHandler>) h.OnDrop(d);
    else if constexpr (std::is_same_v<H, IScrollHandler>) h.OnScroll(d);
    else if constexpr (std::is_same_v<H, ISubmitHandler>) h.OnSubmit(d);
    else if constexpr (std::is_same_v<H, ISelectHandler>) h.OnSelect(d);
    else if constexpr (std::is_same_v<H, IDeselectHandler>) h.OnDeselect(d);
    else static_assert(sizeof(H) == 0, "not a UI handler interface");
}
}  // namespace detail

class ExecuteEvents {
public:
    // True when the object has an enabled component handling H.
    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }

    // Sends the event to the handlers on `target` alone (no bubbling), in component order.
    // True when at least one handled it. Exceptions are logged per handler.
    template <class H, class D>
    static bool Execute(GameObject* target, D& data) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                detail::CallHandler(*dynamic_cast<H*>(c), data);
            } catch (const std::exception& e) {
                Log::Exception(e, c->DebugName());
            } catch (...) {
                Log::Exception("unknown exception", c->DebugName());
            }
        }
        return !handlers.empty();
    }

    // The object itself or its nearest ancestor that handles H, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->parent())
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }

    // Sends the event to the nearest handler up from `root`; returns the object that got it.
    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& data) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data);
        return handler;
    }
};

}  // namespace engine
