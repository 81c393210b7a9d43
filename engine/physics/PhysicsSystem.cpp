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
    std::erase_if(m_contacts, [serial](const Pair& p) { return p.a == serial || p.b == serial; });
}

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
        m_proxies.push_back(p);
    }
    std::sort(m_proxies.begin(), m_proxies.end(), [](const Proxy& a, const Proxy& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.entry < b.entry;
    });

    m_current.clear();
    for (std::size_t i = 0; i < m_proxies.size(); ++i) {
        const Proxy& p = m_proxies[i];
        const Entry& ep = m_colliders[p.entry];
        for (std::size_t j = i + 1; j < m_proxies.size() && m_proxies[j].minX < p.maxX; ++j) {
            const Proxy& q = m_proxies[j];
            if (q.minY >= p.maxY || p.minY >= q.maxY) continue;
            const Entry& eq = m_colliders[q.entry];
            if (ep.collider->gameObject() == eq.collider->gameObject()) continue;
            if (!LayersCollide(ep.collider->layer, eq.collider->layer)) continue;
            if (!Overlaps(p.shape, q.shape)) continue;
            m_current.push_back(ep.serial < eq.serial ? Pair{ep.serial, eq.serial} : Pair{eq.serial, ep.serial});
        }
    }
    std::sort(m_current.begin(), m_current.end());

    std::vector<Pair> exits, enters;
    std::set_difference(m_contacts.begin(), m_contacts.end(), m_current.begin(), m_current.end(),
                        std::back_inserter(exits));
    std::set_difference(m_current.begin(), m_current.end(), m_contacts.begin(), m_contacts.end(),
                        std::back_inserter(enters));
    m_contacts.swap(m_current);

    // Listeners may destroy, deactivate or add colliders: the lists above are copies, and
    // every call looks both colliders up again.
    for (const Pair& p : exits) Dispatch(p.a, p.b, false);
    for (const Pair& p : enters) Dispatch(p.a, p.b, true);
}

void PhysicsSystem::Dispatch(std::uint64_t serialA, std::uint64_t serialB, bool enter) {
    const std::uint64_t order[2][2] = {{serialA, serialB}, {serialB, serialA}};
    for (const auto& [selfSerial, otherSerial] : order) {
        Collider2D* self = Live(selfSerial);
        if (!self || !Live(otherSerial)) return;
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
