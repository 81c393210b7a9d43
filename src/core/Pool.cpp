// The plain list pool.
#include "core/Pool.h"

#include <algorithm>

void Pool::Add(engine::GameObject* object) {
    if (!object) return;
    m_objects.emplace_back(object);
    object->SetActive(true);
}

void Pool::Recycle(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

engine::GameObject* Pool::GetInactive() {
    // One pass: the destroyed are dropped as it goes, up to the first free object (a battle's
    // pools hold a thousand objects, mostly in use, and are asked a few dozen times a frame).
    std::size_t kept = 0;
    engine::GameObject* found = nullptr;
    std::size_t i = 0;
    for (; i < m_objects.size(); ++i) {
        engine::GameObject* object = m_objects[i].Get();
        if (!object) continue;
        if (kept != i) m_objects[kept] = std::move(m_objects[i]);
        ++kept;
        if (!object->activeSelf()) {
            found = object;
            ++i;
            break;
        }
    }
    // The rest, destroyed ones included, are dropped by a later call that reaches them.
    if (kept != i) m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(kept), m_objects.begin() + static_cast<std::ptrdiff_t>(i));
    if (found) found->SetActive(true);
    return found;
}
