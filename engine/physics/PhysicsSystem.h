// PhysicsSystem: finds which trigger colliders started or stopped overlapping and tells
// their objects, in the physics phase of every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

// Duties: keep the enabled colliders; each frame compute their world shapes from where the
// previous frame left them, find overlapping pairs (layer by layer, over the pairs of layers
// that collide: a sweep over x, then the exact test), and report each new pair once as an
// enter and each pair gone apart as an exit, in the order of the colliders' creation (lower
// serial first, then the partner). A contact is reported only while both colliders are still
// enabled, active and not destroyed at the moment of the call, so a listener that destroys a
// bullet spares it its other contacts.
class PhysicsSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Physics};

    PhysicsSystem();

    const char* Name() const override { return "physics"; }
    void OnFrame(FramePhase phase) override { Step(); }

    // The live application's system, added on first use; nullptr without an application.
    static PhysicsSystem* Get();
    static PhysicsSystem* Find();

    void Register(Collider2D* collider);
    // Forgets the collider and its contacts (no exit is reported).
    void Unregister(Collider2D* collider);

    // Whether colliders on layers a and b report contacts (all pairs do by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One contact pass (the physics phase calls it).
    void Step();

    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t contactCount() const { return m_contacts.size(); }

private:
    struct Entry {
        Collider2D* collider;
        Ref<Collider2D> ref;
        std::uint64_t serial;
    };
    struct Proxy {
        float minX, maxX, minY, maxY;
        WorldShape shape;
        std::uint32_t entry;
        int layer;
    };
    // A pair of colliders by serial, lower first.
    struct Pair {
        std::uint64_t a, b;
        auto operator<=>(const Pair&) const = default;
    };

    // Records the pair when the two overlap (their x ranges do already).
    void Test(const Proxy& p, const Proxy& q);
    // The pairs within one layer's proxies, and between two layers', each sorted by minX.
    void SweepWithin(const Proxy* group, std::size_t count);
    void SweepBetween(const Proxy* a, std::size_t countA, const Proxy* b, std::size_t countB);
    void Dispatch(std::uint64_t serialA, std::uint64_t serialB, bool enter);
    Collider2D* Live(std::uint64_t serial) const;

    std::vector<Entry> m_colliders;  // by serial
    std::vector<Proxy> m_proxies;    // scratch, reused every frame: by layer, then by minX
    std::vector<std::size_t> m_layers;  // scratch: where each layer's proxies start, and the end
    std::vector<Pair> m_contacts;    // sorted; overlapping after the last pass
    std::vector<Pair> m_current;     // scratch
    std::uint32_t m_layerMask[32];  // bit b of entry a: layers a and b collide
};

}  // namespace engine
