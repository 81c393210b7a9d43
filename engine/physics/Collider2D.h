// 2D trigger colliders: a box or a circle on an object, placed by its Transform.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/runtime/Math.h"

namespace engine {

class ComponentDescriptor;

// The shape in world space: a box is its centre and two half-axis vectors (rotation and
// scale of the whole parent chain included); a circle its centre and radius.
struct WorldShape {
    enum class Kind : std::uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfX;  // box only
    Vec2 halfY;  // box only
    float radius = 0.0f;  // circle only

    // Axis-aligned bounds.
    Vec2 Min() const;
    Vec2 Max() const;
};

// True when the two shapes share some area (touching edges do not count).
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Base of the colliders. Every collider is a trigger: it reports contacts, it never pushes.
// Takes part in contacts while it is enabled and its object is active in the hierarchy.
class Collider2D : public Component {
public:
    Vec2 offset;    // centre in the object's local space
    int layer = 0;  // 0..31; see PhysicsSystem::SetLayerCollision

    virtual WorldShape ComputeWorldShape() const = 0;
    // Creation order of colliders, the order contacts are reported in.
    std::uint64_t serial() const { return m_serial; }

    static void Describe(ComponentDescriptor& d);

protected:
    Collider2D() : m_serial(++s_nextSerial) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_serial;
    static inline std::uint64_t s_nextSerial = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};  // in the object's local space
    WorldShape ComputeWorldShape() const override;
    static void Describe(ComponentDescriptor& d);
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // in local space; scaled by the larger axis of the world scale
    WorldShape ComputeWorldShape() const override;
    static void Describe(ComponentDescriptor& d);
};

}  // namespace engine
