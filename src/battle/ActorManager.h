// Owns the actors (towers, monsters, bullets); queues additions and removals made during its own
// pass. Everybody else holds an ActorHandle, which turns null when its actor ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/IManager.h"
#include "core/TSingleton.h"
#include "engine/object/Object.h"

namespace engine {
class GameObject;
}
class BaseActor;

// A reference to an actor that ActorManager keeps: null from the moment the actor is
// destroyed, and for ever after (a later actor in the same storage, a later battle or a new run
// never answers to it). It keeps nothing alive and costs a bounds check and a compare to read.
// The battle's lists, the board's cells and a shot's target hold these; a raw pointer is kept
// only for the length of a call.
template <class T>
class ActorHandle {
public:
    ActorHandle() = default;
    ActorHandle(std::nullptr_t) {}
    // The handle of a kept, live actor; none for none, an ended actor, or one never kept.
    explicit ActorHandle(T* actor);
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ActorHandle(const ActorHandle<U>& other) : m_slot(other.m_slot), m_generation(other.m_generation) {}

    // The actor, or none once it has ended.
    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether this is the handle of that actor (live or ended); no look-up.
    bool Is(const BaseActor* actor) const;
    bool operator==(const ActorHandle&) const = default;

private:
    template <class>
    friend class ActorHandle;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;  // 0: no actor
};

// A manager of the registry; takes part in the passes Init, Update, LateUpdate, Destroy.
//
// Every actor lives in the manager's storage from its making (Make) to the start of the first
// update pass after its destruction: its handles turn null at once, the object itself goes only
// when nothing of the battle can still be running inside it.
//
// The update pass first applies the additions and removals queued during the last pass, in
// order, then frees the actors that ended, then updates every actor in list order; while
// `paused` it does nothing at all (the queue waits). An actor created or destroyed while the
// pass walks the list joins or leaves at the start of the next pass. The late pass walks the
// list whatever `paused` says.
class ActorManager : public TSingleton<ActorManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy,
                     public ILateUpdate {
    friend class TSingleton<ActorManager>;

public:
    // Makes an actor of class T and keeps it; the caller holds the pointer for this call only.
    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto actor = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = actor.get();
        Keep(std::move(actor));
        return raw;
    }
    // The destroyed actor's handles turn null; the object is freed at the start of the next
    // update pass. Nothing for an actor that is not kept (or ended already).
    void End(BaseActor& actor);

    // Outside the pass: appended at once (no check for a second copy). During it: queued. A
    // destroyed actor, or one this manager does not keep, is not taken.
    void AddActor(BaseActor* actor);
    // Outside the pass: its first occurrence removed (nothing when absent). During it: queued.
    void RemoveActor(BaseActor* actor);
    // The actor under a view, replacing an earlier entry; entries stay until the view is
    // registered again (a pooled view passes from actor to actor).
    void RegisterView(const engine::GameObject* view, BaseActor* actor);
    // The actor last registered under the view, or none (never registered, or ended).
    BaseActor* FindByView(const engine::GameObject* view) const;
    // The first actor with that uid, or none.
    BaseActor* GetActor(int uid) const;

    // The live actor in the slot, or none.
    BaseActor* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        return slot < m_slots.size() && m_slots[slot].generation == generation ? m_slots[slot].actor.get() : nullptr;
    }

    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void Destroy() override;
    // Frees every actor and forgets the queue and the views, and clears the pause: a new engine
    // run starts with an empty manager. Handles of the freed actors stay null.
    void Clear();

    const std::vector<BaseActor*>& Actors() const { return actors; }
    std::size_t PendingCount() const { return pending.size(); }
    bool IsIterating() const { return iterating; }
    // Actors made and not yet freed (live, or ended and waiting for the next pass).
    std::size_t KeptCount() const { return m_slots.size() - m_freeSlots.size() + m_ended.size(); }

    bool paused = false;

private:
    ActorManager();
    ~ActorManager();
    void Keep(std::unique_ptr<BaseActor> actor);

    struct Slot {
        std::unique_ptr<BaseActor> actor;
        std::uint32_t generation = 0;  // 0 while free
    };

    std::vector<BaseActor*> actors;
    bool iterating = false;
    std::vector<std::pair<bool, BaseActor*>> pending;
    std::unordered_map<engine::ObjectId, ActorHandle<BaseActor>> viewToActor;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    // Destroyed actors: their call that led to the destruction may still be running.
    std::vector<std::unique_ptr<BaseActor>> m_ended;
    // Handed out once each and never reset (not even by Clear), so that no handle of an
    // earlier actor, battle or run matches a later one.
    std::uint32_t m_lastGeneration = 0;
};

template <class T>
T* ActorHandle<T>::Get() const {
    return static_cast<T*>(ActorManager::Instance().Resolve(m_slot, m_generation));
}

// The handle's other members need the actor class: see BaseActor.h.
