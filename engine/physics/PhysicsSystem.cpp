/*
 * Turns the registered colliders into enter and exit calls on trigger listeners. Step snapshots
 * the live colliders as proxies, sweeps them into the pair list m_current, compares that with
 * m_contacts from the pass before, swaps the two and only then calls Dispatch. Serials tie the
 * stages together: m_colliders is sorted by them, pairs store them instead of pointers, and Live
 * turns one back into a collider at the last moment. No listener may run before the sweep is over,
 * because proxies refer to m_colliders by index.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/object/GameObject.h"
#include "engine/physics/TriggerListener.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine {

PhysicsSystem::PhysicsSystem() { std::fill(std::begin(m_layerMask), std::end(m_layerMask), ~0u); }

PhysicsSystem* PhysicsSystem::Get() {
    Application* app = Application::Current();
    return app ? &app->GetOrAddSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem* PhysicsSystem::Find() {
    Application* app = Application::Current();
    return app ? app->FindSystem<PhysicsSystem>() : nullptr;
}

// Keeps m_colliders sorted by serial, which the binary searches here, in Unregister and in Live
// depend on. Registering a collider twice changes nothing.
void PhysicsSystem::Register(Collider2D* collider) {
    const std::uint64_t serial = collider->serial();
    auto it = std::lower_bound(m_colliders.begin(), m_colliders.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (it != m_colliders.end() && it->serial == serial) return;
    m_colliders.insert(it, Entry{collider, Ref<Collider2D>(collider), serial});
}

void PhysicsSystem::Unregister(Collider2D* collider) {
    const std::uint64_t serial = collider->serial();
    auto it = std::lower_bound(m_colliders.begin(), m_colliders.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (it == m_colliders.end() || it->serial != serial) return;
    m_colliders.erase(it);
    // The remaining pairs keep their order, so m_contacts stays fit for the set differences in
    // Step. If the collider is registered again, an overlap that still holds is reported as a new
    // enter.
    std::erase_if(m_contacts, [serial](const Pair& p) { return p.a == serial || p.b == serial; });
}

// Writes both bits, so the table stays symmetric and Step can ask about two layers in one order
// only.
void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        m_layerMask[a] |= 1u << b;
        m_layerMask[b] |= 1u << a;
    } else {
        m_layerMask[a] &= ~(1u << b);
        m_layerMask[b] &= ~(1u << a);
    }
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    // A collider whose layer is outside 0..31 therefore touches nothing, not even another on its
    // own layer.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_layerMask[a] >> b) & 1u;
}

Collider2D* PhysicsSystem::Live(std::uint64_t serial) const {
    auto it = std::lower_bound(m_colliders.begin(), m_colliders.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (it == m_colliders.end() || it->serial != serial) return nullptr;
    Collider2D* c = it->ref.Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void PhysicsSystem::Step() {
    m_proxies.clear();
    for (std::uint32_t i = 0; i < m_colliders.size(); ++i) {
        const Collider2D* c = m_colliders[i].ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Proxy p;
        p.shape = c->ComputeWorldShape();
        const Vec2 lo = p.shape.Min(), hi = p.shape.Max();
        p.minX = lo.x;
        p.minY = lo.y;
        p.maxX = hi.x;
        p.maxY = hi.y;
        p.entry = i;
        p.layer = c->layer;
        m_proxies.push_back(p);
    }
    // Layer by layer, each swept over x: the pairs of layers that do not collide are never
    // looked at (a battle's bullets, close behind one another in their columns, would make
    // each bullet a candidate of every other of its column).
    std::sort(m_proxies.begin(), m_proxies.end(), [](const Proxy& a, const Proxy& b) {
        // Proxies of one layer must lie together for the grouping below, and in order of minX for
        // the sweeps to stop early.
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.minX != b.minX ? a.minX < b.minX : a.entry < b.entry;
    });
    m_layers.clear();
    for (std::size_t i = 0; i < m_proxies.size(); ++i)
        if (i == 0 || m_proxies[i].layer != m_proxies[i - 1].layer) m_layers.push_back(i);
    // The end marker lets group g span m_layers[g] to m_layers[g + 1]. Proxies on layers 0, 0 and
    // 3 give {0, 2, 3}, so two groups; with no proxies the list is just {0} and no group is swept.
    m_layers.push_back(m_proxies.size());

    m_current.clear();
    const std::size_t groups = m_layers.size() - 1;
    for (std::size_t a = 0; a < groups; ++a)
        for (std::size_t b = a; b < groups; ++b) {
            const Proxy* ga = m_proxies.data() + m_layers[a];
            const Proxy* gb = m_proxies.data() + m_layers[b];
            // Reading the first proxy is fine, as a group starts only where a proxy exists.
            if (!LayersCollide(ga->layer, gb->layer)) continue;
            if (a == b)
                SweepWithin(ga, m_layers[a + 1] - m_layers[a]);
            else
                SweepBetween(ga, m_layers[a + 1] - m_layers[a], gb, m_layers[b + 1] - m_layers[b]);
        }
    std::sort(m_current.begin(), m_current.end());

    // Both inputs must be sorted. Old contacts (1,2), (1,3) against current (1,3), (2,3) give the
    // exit (1,2) and the enter (2,3); (1,3) goes unreported.
    std::vector<Pair> exits, enters;
    std::set_difference(m_contacts.begin(), m_contacts.end(), m_current.begin(), m_current.end(),
                        std::back_inserter(exits));
    std::set_difference(m_current.begin(), m_current.end(), m_contacts.begin(), m_contacts.end(),
                        std::back_inserter(enters));
    // Swapped before any listener runs, so an Unregister made by a listener prunes the new
    // contacts, not a list about to be replaced.
    m_contacts.swap(m_current);

    // Listeners may destroy, deactivate or add colliders: the lists above are copies, and
    // every call looks both colliders up again.
    for (const Pair& p : exits) Dispatch(p.a, p.b, false);
    for (const Pair& p : enters) Dispatch(p.a, p.b, true);
}

void PhysicsSystem::Test(const Proxy& p, const Proxy& q) {
    if (q.minY >= p.maxY || p.minY >= q.maxY) return;
    const Entry& ep = m_colliders[p.entry];
    const Entry& eq = m_colliders[q.entry];
    // Colliders on the same object never form a contact with each other.
    if (ep.collider->gameObject() == eq.collider->gameObject()) return;
    if (!Overlaps(p.shape, q.shape)) return;
    m_current.push_back(ep.serial < eq.serial ? Pair{ep.serial, eq.serial} : Pair{eq.serial, ep.serial});
}

void PhysicsSystem::SweepWithin(const Proxy* group, std::size_t count) {
    // With minX ascending, the first proxy starting at or past this one's maxX ends the inner
    // loop. For x spans 0..2, 1..3 and 2..4, the first is tested against the second only, the
    // second against the third.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count && group[j].minX < group[i].maxX; ++j) Test(group[i], group[j]);
}

void PhysicsSystem::SweepBetween(const Proxy* a, std::size_t countA, const Proxy* b, std::size_t countB) {
    // Both in order of minX: whichever starts first is tested against the other group's
    // proxies that start before it ends, so each pair is met once, from its first starter.
    std::size_t i = 0, j = 0;
    // Spans 0..2 and 3..5 in a, 1..4 in b: a[0] meets b[0], then b[0] starts before a[1] and meets
    // it. The loop may end when either group runs out, since what is left in the other was already
    // scanned from its partners' side.
    while (i < countA && j < countB) {
        if (a[i].minX <= b[j].minX) {
            for (std::size_t k = j; k < countB && b[k].minX < a[i].maxX; ++k) Test(a[i], b[k]);
            ++i;
        } else {
            for (std::size_t k = i; k < countA && a[k].minX < b[j].maxX; ++k) Test(b[j], a[k]);
            ++j;
        }
    }
}

void PhysicsSystem::Dispatch(std::uint64_t serialA, std::uint64_t serialB, bool enter) {
    const std::uint64_t order[2][2] = {{serialA, serialB}, {serialB, serialA}};
    for (const auto& [selfSerial, otherSerial] : order) {
        Collider2D* self = Live(selfSerial);
        // Returning, not continuing, drops the other side's calls too: a contact with one collider
        // gone is over for both.
        if (!self || !Live(otherSerial)) return;
        // Collected before any call, because a listener may change the object's components while
        // the loop runs.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : self->gameObject()->components()) {
            if (dynamic_cast<ITriggerListener*>(c.get())) listeners.emplace_back(c.get());
        }
        for (const Ref<Component>& ref : listeners) {
            Component* component = ref.Get();
            Collider2D* other = Live(otherSerial);
            if (!Live(selfSerial) || !other) return;
            if (!component || !component->isActiveAndEnabled()) continue;
            try {
                auto* listener = dynamic_cast<ITriggerListener*>(component);
                if (enter) {
                    listener->OnTriggerEnter2D(*other);
                } else {
                    listener->OnTriggerExit2D(*other);
                }
            } catch (const std::exception& e) {
                Log::Exception(e, component->DebugName());
            } catch (...) {
                Log::Exception("unknown exception", component->DebugName());
            }
        }
    }
}

}  // namespace engine
