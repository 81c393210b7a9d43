// The weak handle a deferred callback keeps of its owner: null once the owner is destroyed.
#pragma once

#include <type_traits>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class OwnerHandle {
public:
    // No handle: the owner outlives the callback (managers, singletons) or unsubscribes itself.
    OwnerHandle() = default;

    // Engine objects (game objects, components) are tracked through their id, which turns
    // stale from the moment Destroy is called on them; other owners get no handle.
    template <class T>
    static OwnerHandle Of(T* owner) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            OwnerHandle h;
            h.m_tracked = true;
            if (owner) h.m_id = static_cast<const engine::Object*>(owner)->id();
            return h;
        } else {
            (void)owner;
            return {};
        }
    }
    template <class T>
    static OwnerHandle Of(const engine::Ref<T>& ref) {
        OwnerHandle h;
        h.m_tracked = true;
        h.m_id = ref.id();
        return h;
    }

    bool Alive() const { return !m_tracked || engine::ObjectRegistry::Resolve(m_id) != nullptr; }
    bool Tracked() const { return m_tracked; }

private:
    engine::ObjectId m_id;
    bool m_tracked = false;
};
