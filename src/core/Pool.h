// A plain list pool: every object in the list belongs to it for good, switched on while in
// use and off while free. The battle's actors and damage texts keep one per template.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Use: `auto* go = pool.GetInactive(); if (!go) { go = Instantiate(...); pool.Add(go); }`,
// and `pool.Recycle(go)` to give it back.
class Pool {
public:
    // Appends an object and activates it.
    void Add(engine::GameObject* object);
    // Deactivates an object; it stays in the list.
    void Recycle(engine::GameObject* object);
    // The first inactive object of the list, activated; nullptr when every object is in use.
    // Objects destroyed meanwhile are never returned, and leave the list as a search passes them.
    engine::GameObject* GetInactive();
    // Forgets every object; nothing is destroyed.
    void Clear() { m_objects.clear(); }

    std::size_t Count() const { return m_objects.size(); }

private:
    std::vector<engine::Ref<engine::GameObject>> m_objects;
};
