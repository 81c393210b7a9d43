/*
 * Gives each object a registry slot on construction and gives it back when the object is marked
 * destroyed or destructed, whichever comes first. Freed indices go on a last-in, first-out list
 * and are handed out again under a new generation.
 */
#include "engine/object/Object.h"

#include "engine/runtime/PictureChanges.h"

namespace engine {

Object::Object() : m_id(ObjectRegistry::Add(this)) {}

Object::~Object() {
    if (!m_destroyed) ObjectRegistry::Remove(m_id);
}

void Object::MarkDestroyed() {
    if (m_destroyed) return;
    m_destroyed = true;
    PictureChanges::Note();
    ObjectRegistry::Remove(m_id);
}

ObjectId ObjectRegistry::Add(Object* object) {
    std::uint32_t index;
    if (!s_free.empty()) {
        index = s_free.back();
        s_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s_slots.size());
        s_slots.push_back({});
    }
    Slot& slot = s_slots[index];
    slot.object = object;
    // The first owner of a slot gets generation 1, its removal leaves 2, and the next owner gets
    // 3.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // after wrapping, 0 stays "nobody"
    ++s_live;
    return {index, slot.generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    // Index 0 is the null handle's slot and must never reach the free list.
    if (id.index == 0 || id.index >= s_slots.size()) return;
    Slot& slot = s_slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    // The generation moves on at once so that no handle of the old owner resolves again.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    s_free.push_back(id.index);
    --s_live;
}

}  // namespace engine
