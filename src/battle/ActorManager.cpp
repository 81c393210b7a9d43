// ActorManager: the actors' per-frame passes with deferred additions and removals.
#include "battle/ActorManager.h"

#include <algorithm>

#include "battle/BaseActor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"

void ActorManager::AddActor(const std::shared_ptr<BaseActor>& actor) {
    if (!actor) return;
    if (iterating) pending.emplace_back(true, actor);
    else actors.push_back(actor);
}

void ActorManager::RemoveActor(const std::shared_ptr<BaseActor>& actor) {
    if (!actor) return;
    if (iterating) {
        pending.emplace_back(false, actor);
        return;
    }
    if (auto it = std::find(actors.begin(), actors.end(), actor); it != actors.end()) actors.erase(it);
}

void ActorManager::RegisterView(const engine::GameObject* view, const std::shared_ptr<BaseActor>& actor) {
    if (!view) return;
    viewToActor.insert_or_assign(view->id(), actor);
}

std::shared_ptr<BaseActor> ActorManager::FindByView(const engine::GameObject* view) const {
    if (!view) return nullptr;
    auto it = viewToActor.find(view->id());
    return it == viewToActor.end() ? nullptr : it->second.lock();
}

std::shared_ptr<BaseActor> ActorManager::GetActor(int uid) const {
    for (const auto& actor : actors)
        if (actor->uid == uid) return actor;
    return nullptr;
}

void ActorManager::Init() {}

void ActorManager::Update() {
    if (paused) return;
    for (auto& [add, actor] : pending) {
        auto it = std::find(actors.begin(), actors.end(), actor);
        if (add) {
            if (it == actors.end()) actors.push_back(actor);
        } else if (it != actors.end()) {
            actors.erase(it);
        }
    }
    pending.clear();

    // Left set when an actor throws: the registry logs the error and ends the pass, and
    // requests keep queueing until the next pass has finished.
    iterating = true;
    for (std::size_t i = 0; i < actors.size(); ++i) {
        std::shared_ptr<BaseActor> actor = actors[i];  // alive for its whole update
        actor->Update();
    }
    iterating = false;
}

void ActorManager::LateUpdate() {
    for (std::size_t i = 0; i < actors.size(); ++i) {
        std::shared_ptr<BaseActor> actor = actors[i];
        actor->LateUpdate();
    }
}

void ActorManager::Destroy() {}

void ActorManager::Clear() {
    actors.clear();
    pending.clear();
    viewToActor.clear();
    iterating = false;
    paused = false;
}
