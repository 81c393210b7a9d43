// The queue behind each named pool of PoolManager: pooled objects wait here, oldest first.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace pool {

// Holds weak handles: an object destroyed while it waits (its scene unloaded, say) is
// skipped when taken, never handed out.
template <class T>
class ObjectPool {
public:
    void Put(T* object) {
        if (object) m_queue.emplace_back(object);
    }

    // The oldest waiting live object, taken out; nullptr when none is left.
    T* Take() {
        while (!m_queue.empty()) {
            T* object = m_queue.front().Get();
            m_queue.pop_front();
            if (object) return object;
        }
        return nullptr;
    }

    // Destroys every waiting object, then empties the queue.
    void Clear() {
        for (const auto& ref : m_queue) engine::Destroy(ref.Get());
        m_queue.clear();
    }

    std::size_t Count() const { return m_queue.size(); }

private:
    std::deque<engine::Ref<T>> m_queue;
};

}  // namespace pool
