/*
 * Keeps tweens in reusable slots named by index and generation, and steps them in creation order.
 * Adding a tween fills a slot and appends its index to the order list; stepping and both kill
 * calls then go through one shared walk over that list. Callbacks may start, detach or kill tweens
 * during a walk, because slots go back to the free list only once the outermost walk has ended.
 */
#include "engine/anim/TweenSystem.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Counts a walk over the tween list; the outermost walk frees what died during it.
struct WalkScope {
    int& depth;
    explicit WalkScope(int& d) : depth(d) { ++depth; }
    ~WalkScope() { --depth; }
};

}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Get() {
    Application* app = Application::Current();
    return app ? &app->GetOrAddSystem<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Find() {
    Application* app = Application::Current();
    return app ? app->FindSystem<TweenSystem>() : nullptr;
}

void TweenSystem::OnFrame(FramePhase) { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

TweenHandle TweenSystem::Add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    // The counter skips 0 when it wraps, so 0 stays the mark of a slot that has never held a
    // tween.
    if (++s_generation == 0) ++s_generation;
    Slot& slot = m_slots[index];
    slot.tween = std::move(tween);
    slot.generation = s_generation;
    m_order.push_back(index);
    return TweenHandle(index, slot.generation);
}

Tween* TweenSystem::Resolve(const TweenHandle& handle) const {
    // Slot 0 never holds a tween, so the first one added gets index 1 and index 0 resolves to
    // nothing.
    if (handle.m_index == 0 || handle.m_index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[handle.m_index];
    return slot.generation == handle.m_generation ? slot.tween.get() : nullptr;
}

std::unique_ptr<Tween> TweenSystem::Detach(const TweenHandle& handle) {
    if (!Resolve(handle)) return nullptr;
    Slot& slot = m_slots[handle.m_index];
    std::unique_ptr<Tween> tween = std::move(slot.tween);
    // The index stays in m_order until Compact frees it, so a slot is never reused while a
    // pass may still reach it.
    if (++s_generation == 0) ++s_generation;
    // A fresh generation makes every copy of the old handle stale at once, although the slot is
    // still listed.
    slot.generation = s_generation;
    return tween;
}

void TweenSystem::Step(double dt, double unscaledDt) {
    WalkTweens([&](Tween& tween) {
        // A callback earlier in the same pass may have completed this tween; it stays listed until
        // Compact.
        if (tween.IsCompleted()) return;
        if ((!tween.link.IsNull() && !ObjectRegistry::Resolve(tween.link)) || !tween.TargetAlive()) {
            tween.Kill();  // its target is gone: stop without touching it
            return;
        }
        if (tween.IsPaused()) return;
        tween.Advance(tween.unscaledTime ? unscaledDt : dt);
    });
}

void TweenSystem::WalkTweens(const std::function<void(Tween&)>& visit) {
    {
        WalkScope walk(m_walking);
        const std::size_t count = m_order.size();  // tweens made during the walk wait
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up anew on each turn: a visit may add tweens and reallocate m_slots, or empty
            // this slot.
            Tween* tween = m_slots[m_order[i]].tween.get();
            if (tween && !tween->IsKilled()) visit(*tween);
        }
    }
    // The scope above has closed, so the count is 0 only for the outermost walk; a nested one
    // leaves the freeing to it.
    if (m_walking == 0) Compact();
}

// Closes the gaps in place and keeps the order: with 1, 2, 3 listed and 2 killed, m_order becomes
// 1, 3 and index 2 goes to m_free.
void TweenSystem::Compact() {
    std::vector<std::unique_ptr<Tween>> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const std::uint32_t index = m_order[i];
        Slot& slot = m_slots[index];
        if (slot.tween && !slot.tween->IsKilled() && !slot.tween->IsCompleted()) {
            m_order[kept++] = index;
            continue;
        }
        if (slot.tween) {
            dead.push_back(std::move(slot.tween));
            if (++s_generation == 0) ++s_generation;
            slot.generation = s_generation;
        }
        // A detached slot arrives here already empty and with a new generation, so only its index
        // is left to free.
        m_free.push_back(index);
    }
    m_order.resize(kept);
    // Freed last: a callback's captures may run code of their own when they go.
    dead.clear();
}

int TweenSystem::KillTweensOf(ObjectId target, bool complete) {
    int killed = 0;
    WalkTweens([&](Tween& tween) {
        if (tween.target != target) return;
        // A tween whose target is gone is killed without completing, since completing could write
        // to that target.
        if (complete && !tween.IsCompleted() && tween.TargetAlive()) tween.Complete();
        tween.Kill();
        ++killed;
    });
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    WalkTweens([&](Tween& tween) {
        if (complete && !tween.IsCompleted() && tween.TargetAlive()) tween.Complete();
        tween.Kill();
    });
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (std::uint32_t index : m_order) {
        const Tween* tween = m_slots[index].tween.get();
        if (tween && !tween->IsKilled() && !tween->IsCompleted()) ++n;
    }
    return n;
}

}  // namespace engine
