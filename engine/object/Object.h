// Base of everything a weak handle can point at (game objects and components), and the
// registry that turns handles into pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Identity of a live object: a registry slot and the generation that slot had when the
// object took it. {0, 0} is nobody.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }
    // True from the moment Destroy is called on it (or on an ancestor), though the object
    // is only freed at the end of the frame.
    bool IsDestroyed() const { return m_destroyed; }

protected:
    friend class World;
    // Takes the object out of the registry: every handle to it resolves to null from now on.
    void MarkDestroyed();

private:
    ObjectId m_id;
    bool m_destroyed = false;
};

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot table behind Ref<T>. Main thread only. Generations only ever grow, so a handle from
// an earlier engine run (a previous test) never resolves to a newer object.
class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Resolve(ObjectId id) {
        if (id.index >= s_slots.size()) return nullptr;
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Objects currently registered (live and not yet destroyed). Tests check it for leaks.
    static std::size_t LiveCount() { return s_live; }

private:
    using Slot = ObjectSlot;
    static inline std::vector<Slot> s_slots = std::vector<Slot>(1);  // slot 0 is never used
    static inline std::vector<std::uint32_t> s_free;
    static inline std::size_t s_live = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
    }
};
