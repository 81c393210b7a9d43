// Ref<T>: weak handle to a game object or component. Null once the object is destroyed.
#pragma once

#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Hold a Ref, never a raw pointer, in anything that can outlive its target: timers, tasks,
// event handlers, tweens, replies. Resolving is two loads and a compare.
//
//   timers.DelayExecByMs(300, [self = Ref(this)] { if (auto* p = self.Get()) p->ShowTip(); });
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_id(object ? object->id() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_id(other.id()) {
        // A base-to-derived conversion would be unchecked, so only upcasts convert.
    }

    static Ref FromId(ObjectId id) {
        Ref r;
        r.m_id = id;
        return r;
    }

    // The object, or nullptr once it is destroyed (from the moment Destroy is called).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId id() const { return m_id; }
    void Reset() { m_id = {}; }

    // Equality is identity: two handles to one object are equal even after it is gone.
    template <class U>
    bool operator==(const Ref<U>& other) const { return m_id == other.id(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId m_id;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<engine::ObjectId>{}(r.id()); }
};
