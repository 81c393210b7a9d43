// Named object pools.
#include "core/PoolManager.h"

#include "engine/object/ComponentType.h"

// Buckets for 100 names are set aside up front, so registering up to that many pools never
// rehashes the map.
PoolManager::PoolManager() { pools.reserve(100); }

engine::GameObject* PoolManager::GetObject(const engine::GameObject* prefab, engine::Vec2 localPosition,
                                           engine::GameObject* parent) {
    // Checked before Take, which is handed the template's name as its pool key.
    if (!prefab) return nullptr;
    return Take(prefab->name(), localPosition, parent,
                [prefab](engine::GameObject* target) { return engine::Instantiate(*prefab, target); });
}

engine::GameObject* PoolManager::GetObject(const std::shared_ptr<const engine::Template>& prefab,
                                           engine::Vec2 localPosition, engine::GameObject* parent) {
    if (!prefab) return nullptr;
    return Take(prefab->name(), localPosition, parent,
                [&prefab](engine::GameObject* target) { return engine::Instantiate(*prefab, target); });
}

// Both GetObject overloads end here and differ only in makeCopy, which runs only when no live
// object waits under the name.
template <class MakeCopy>
engine::GameObject* PoolManager::Take(const std::string& name, engine::Vec2 localPosition, engine::GameObject* parent,
                                      MakeCopy&& makeCopy) {
    engine::GameObject* object = nullptr;
    // A find rather than operator[], so asking for an unknown name registers no pool. Take on the
    // queue can still give nullptr when every waiting object was destroyed, and then a copy is
    // made as for an unknown name.
    if (auto it = pools.find(name); it != pools.end()) object = it->second.Take();
    engine::GameObject* target = parent ? parent : EnsurePoolRoot();
    if (object) {
        object->SetParent(target);
    } else {
        object = makeCopy(target);
        if (!object) return nullptr;
        // The copy goes back into this same pool later: it carries the template's exact name,
        // not the engine's "(Clone)" one.
        object->SetName(name);
    }
    // Set after the parent, because the position is local to it, and before activation, so a
    // reused object switches on already in place.
    object->transform().SetLocalPosition(localPosition);
    object->SetActive(true);
    return object;
}

void PoolManager::ReuseObject(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // The object's current name alone chooses the pool, so one renamed while in use goes to the
    // pool of its new name. The reference stays valid if the map grows, since unordered_map does
    // not move its elements.
    pool::ObjectPool<engine::GameObject>& queue = pools[object->name()];
    object->SetActive(false);
    object->SetParent(EnsurePoolRoot());
    queue.Put(object);
}

void PoolManager::ClearPool(const std::string& name) {
    if (name.empty()) return;
    if (auto it = pools.find(name); it != pools.end()) it->second.Clear();
}

void PoolManager::Clear() {
    for (auto& [name, queue] : pools) queue.Clear();
    pools.clear();
    engine::Destroy(poolRoot.Get());
    poolRoot.Reset();
}

std::size_t PoolManager::Waiting(const std::string& name) const {
    auto it = pools.find(name);
    // This is the queue's length: an object destroyed while waiting counts until a Take passes
    // over it or the pool is cleared.
    return it == pools.end() ? 0 : it->second.Count();
}

engine::GameObject* PoolManager::EnsurePoolRoot() {
    // The handle is weak, so a root destroyed from elsewhere reads as null here and a new one is
    // made.
    if (engine::GameObject* root = poolRoot.Get()) return root;
    engine::GameObject* root = engine::GameObject::Create("PoolGo");
    poolRoot = engine::Ref<engine::GameObject>(root);
    return root;
}
