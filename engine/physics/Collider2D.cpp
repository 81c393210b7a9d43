/*
 * Turns colliders into world-space shapes and tests pairs of them for overlap. ComputeWorldShape
 * applies the object's world matrix to offset and size, and Overlaps picks the test for the two
 * kinds. Touching edges do not count as overlap, and neither do shapes without area. Colliders are
 * registered with the physics system only between OnEnable and OnDisable.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

namespace {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vec2 d = b.center - a.center;
    const Vec2 axes[4] = {a.halfX, a.halfY, b.halfX, b.halfY};
    // Separating axis test: two rectangles are apart exactly when their projections are apart on
    // one of their edge directions. This relies on halfX and halfY being perpendicular.
    for (Vec2 axis : axes) {
        const float len = Length(axis);
        if (len == 0.0f) return false;  // a flat box has no area to share
        const Vec2 n = axis / len;
        const float ra = std::abs(Vec2::Dot(a.halfX, n)) + std::abs(Vec2::Dot(a.halfY, n));
        const float rb = std::abs(Vec2::Dot(b.halfX, n)) + std::abs(Vec2::Dot(b.halfY, n));
        // With half widths 2 and 1 and centers 3 apart along the axis, 3 >= 3 means the boxes only
        // touch.
        if (std::abs(Vec2::Dot(d, n)) >= ra + rb) return false;
    }
    return true;
}

bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
    const float ex = Length(box.halfX), ey = Length(box.halfY);
    // Checked first because the lengths are divisors below.
    if (ex == 0.0f || ey == 0.0f || circle.radius <= 0.0f) return false;
    const Vec2 d = circle.center - box.center;
    const float lx = Vec2::Dot(d, box.halfX / ex), ly = Vec2::Dot(d, box.halfY / ey);
    // Clamping gives the box point nearest the circle's center, in the box's own axes. For a half
    // width of 2 and a center at 5, that is 2, leaving a distance of 3, so a radius of 3 only
    // touches.
    const float qx = std::clamp(lx, -ex, ex), qy = std::clamp(ly, -ey, ey);
    const float dx = lx - qx, dy = ly - qy;
    return dx * dx + dy * dy < circle.radius * circle.radius;
}

}  // namespace

Vec2 WorldShape::Min() const {
    if (kind == Kind::Circle) return {center.x - radius, center.y - radius};
    // The absolute half vectors add up to the extent of a turned box: halfX {3, 4} and halfY {-4,
    // 3} reach 7 from the center on both axes.
    return {center.x - std::abs(halfX.x) - std::abs(halfY.x), center.y - std::abs(halfX.y) - std::abs(halfY.y)};
}

Vec2 WorldShape::Max() const {
    if (kind == Kind::Circle) return {center.x + radius, center.y + radius};
    return {center.x + std::abs(halfX.x) + std::abs(halfY.x), center.y + std::abs(halfX.y) + std::abs(halfY.y)};
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const Vec2 d = b.center - a.center;
        const float r = a.radius + b.radius;
        return a.radius > 0.0f && b.radius > 0.0f && d.x * d.x + d.y * d.y < r * r;
    }
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    // BoxCircle expects the box first; swapping is fine because overlap is symmetric.
    return a.kind == K::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

void Collider2D::Describe(ComponentDescriptor& d) { d.Field("offset", &Collider2D::offset).Field("layer", &Collider2D::layer); }

void Collider2D::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Get()) physics->Register(this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Unregister(this);
}

WorldShape BoxCollider2D::ComputeWorldShape() const {
    const Affine2 m = transform().localToWorldMatrix();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = m.MultiplyPoint(offset);
    s.halfX = m.MultiplyVector({size.x * 0.5f, 0.0f});
    s.halfY = m.MultiplyVector({0.0f, size.y * 0.5f});
    return s;
}

void BoxCollider2D::Describe(ComponentDescriptor& d) {
    Collider2D::Describe(d);
    d.Field("size", &BoxCollider2D::size);
}

WorldShape CircleCollider2D::ComputeWorldShape() const {
    const Affine2 m = transform().localToWorldMatrix();
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.center = m.MultiplyPoint(offset);
    // A circle stays a circle under uneven scale and takes the larger factor: radius 5 scaled by 2
    // and 1 becomes 10.
    const float scale = std::max(Length({m.a, m.b}), Length({m.c, m.d}));
    s.radius = radius * scale;
    return s;
}

void CircleCollider2D::Describe(ComponentDescriptor& d) {
    Collider2D::Describe(d);
    d.Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
