// ActorManager: the actors' storage, their per-frame passes with deferred additions and removals.
#include "battle/ActorManager.h"

#include <algorithm>

#include "battle/BaseActor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"

ActorManager::ActorManager() = default;
ActorManager::~ActorManager() = default;

void ActorManager::Keep(std::unique_ptr<BaseActor> actor) {
    std::uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    if (++m_lastGeneration == 0) ++m_lastGeneration;  // 0 means "no actor"
    actor->m_slot = slot;
    actor->m_generation = m_lastGeneration;
    m_slots[slot] = {std::move(actor), m_lastGeneration};
}

void ActorManager::End(BaseActor& actor) {
    if (actor.m_generation == 0 || Resolve(actor.m_slot, actor.m_generation) != &actor) return;
    Slot& slot = m_slots[actor.m_slot];
    m_ended.push_back(std::move(slot.actor));
    slot.generation = 0;
    m_freeSlots.push_back(actor.m_slot);
}

void ActorManager::AddActor(BaseActor* actor) {
    // The list holds only actors this manager keeps alive.
    if (!actor || actor->IsDestroyed() || Resolve(actor->m_slot, actor->m_generation) != actor) return;
    if (iterating) pending.emplace_back(true, actor);
    else actors.push_back(actor);
}

void ActorManager::RemoveActor(BaseActor* actor) {
    if (!actor) return;
    if (iterating) {
        pending.emplace_back(false, actor);
        return;
    }
    if (auto it = std::find(actors.begin(), actors.end(), actor); it != actors.end()) actors.erase(it);
}

void ActorManager::RegisterView(const engine::GameObject* view, BaseActor* actor) {
    if (!view) return;
    viewToActor.insert_or_assign(view->id(), ActorHandle<BaseActor>(actor));
}

BaseActor* ActorManager::FindByView(const engine::GameObject* view) const {
    if (!view) return nullptr;
    auto it = viewToActor.find(view->id());
    return it == viewToActor.end() ? nullptr : it->second.Get();
}

BaseActor* ActorManager::GetActor(int uid) const {
    for (BaseActor* actor : actors)
        if (actor->uid == uid) return actor;
    return nullptr;
}

void ActorManager::Init() {}

void ActorManager::Update() {
    if (paused) return;
    for (auto& [add, actor] : pending) {
        auto it = std::find(actors.begin(), actors.end(), actor);
        if (add) {
            // Destroyed while its addition waited (a pause): it would be freed below.
            if (it == actors.end() && !actor->IsDestroyed()) actors.push_back(actor);
        } else if (it != actors.end()) {
            actors.erase(it);
        }
    }
    pending.clear();
    // Every ended actor has now left the list (its removal was applied above or at once), and
    // no call of the battle runs inside it at the start of a pass.
    m_ended.clear();

    // Left set when an actor throws: the registry logs the error and ends the pass, and
    // requests keep queueing until the next pass has finished. An actor destroyed during the
    // pass stays kept until the next one, so the list can be read by index.
    iterating = true;
    for (std::size_t i = 0; i < actors.size(); ++i) actors[i]->Update();
    iterating = false;
}

void ActorManager::LateUpdate() {
    for (std::size_t i = 0; i < actors.size(); ++i) actors[i]->LateUpdate();
}

void ActorManager::Destroy() {}

void ActorManager::Clear() {
    actors.clear();
    pending.clear();
    viewToActor.clear();
    iterating = false;
    paused = false;
    // Moved out first: an actor's components may look at the manager while they go.
    std::vector<Slot> slots = std::move(m_slots);
    std::vector<std::unique_ptr<BaseActor>> ended = std::move(m_ended);
    m_slots.clear();
    m_freeSlots.clear();
    m_ended.clear();
    slots.clear();
    ended.clear();
}
