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
    std::erase_if(m_objects, [](const engine::Ref<engine::GameObject>& ref) { return !ref.Get(); });
    for (const auto& ref : m_objects) {
        engine::GameObject* object = ref.Get();
        if (!object->activeSelf()) {
            object->SetActive(true);
            return object;
        }
    }
    return nullptr;
}
