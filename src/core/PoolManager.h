// Named object pools: objects made often from one template (sound players) are given back
// instead of destroyed and taken out again instead of copied from the template.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/MonoSingleton.h"
#include "core/ObjectPool.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

// A pool is named after the objects it holds: a copy of a template carries exactly the
// template's name, so that giving it back finds the template's pool with one look-up.
// Pooled objects wait deactivated under one root object, "PoolGo".
class PoolManager : public MonoSingleton<PoolManager> {
public:
    PoolManager();

    // An active object made from `prefab`: the oldest waiting one of its pool, else a fresh
    // copy. It goes under `parent` (the pool root when none) keeping its local placement, at
    // `localPosition`. nullptr without a template.
    engine::GameObject* GetObject(const engine::GameObject* prefab, engine::Vec2 localPosition,
                                  engine::GameObject* parent = nullptr);
    // The same from a template loaded by path (engine::Resources::Load<engine::Template>).
    engine::GameObject* GetObject(const std::shared_ptr<const engine::Template>& prefab, engine::Vec2 localPosition,
                                  engine::GameObject* parent = nullptr);
    // Deactivates an object and puts it in the pool of its name (made when missing).
    void ReuseObject(engine::GameObject* object);
    // Destroys what waits in one pool; the pool stays registered.
    void ClearPool(const std::string& name);
    // Destroys what waits in every pool, forgets the pools and destroys the pool root.
    void Clear();

    void Init() override {}
    void Dispose() override {}

    // Objects waiting under `name`; 0 for an unregistered name.
    std::size_t Waiting(const std::string& name) const;
    engine::GameObject* PoolRoot() const { return poolRoot.Get(); }

private:
    template <class MakeCopy>
    engine::GameObject* Take(const std::string& name, engine::Vec2 localPosition, engine::GameObject* parent,
                             MakeCopy&& makeCopy);
    engine::GameObject* EnsurePoolRoot();

    std::unordered_map<std::string, pool::ObjectPool<engine::GameObject>> pools;
    engine::Ref<engine::GameObject> poolRoot;
};
