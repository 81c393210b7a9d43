// Owns the actors (towers, monsters, bullets); queues additions and removals made during its own pass.
#pragma once

#include <memory>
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

// A manager of the registry; takes part in the passes Init, Update, LateUpdate, Destroy.
//
// The update pass first applies the additions and removals queued during the last pass, in
// order, then updates every actor in list order; while `paused` it does nothing at all (the
// queue waits). An actor created or destroyed while the pass walks the list joins or leaves
// at the start of the next pass. The late pass walks the list whatever `paused` says.
class ActorManager : public TSingleton<ActorManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy,
                     public ILateUpdate {
    friend class TSingleton<ActorManager>;

public:
    // Outside the pass: appended at once (no check for a second copy). During it: queued.
    void AddActor(const std::shared_ptr<BaseActor>& actor);
    // Outside the pass: its first occurrence removed (nothing when absent). During it: queued.
    void RemoveActor(const std::shared_ptr<BaseActor>& actor);
    // The actor under a view, replacing an earlier entry; entries stay until the view is
    // registered again (a pooled view passes from actor to actor).
    void RegisterView(const engine::GameObject* view, const std::shared_ptr<BaseActor>& actor);
    // The actor last registered under the view, or none (never registered, or gone).
    std::shared_ptr<BaseActor> FindByView(const engine::GameObject* view) const;
    // The first actor with that uid, or none.
    std::shared_ptr<BaseActor> GetActor(int uid) const;

    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void Destroy() override;
    // Forgets every actor, the queue and the views (the actors themselves are not destroyed)
    // and clears the pause: a new engine run starts with an empty manager.
    void Clear();

    const std::vector<std::shared_ptr<BaseActor>>& Actors() const { return actors; }
    std::size_t PendingCount() const { return pending.size(); }
    bool IsIterating() const { return iterating; }

    bool paused = false;

private:
    ActorManager() = default;

    std::vector<std::shared_ptr<BaseActor>> actors;
    bool iterating = false;
    std::vector<std::pair<bool, std::shared_ptr<BaseActor>>> pending;
    std::unordered_map<engine::ObjectId, std::weak_ptr<BaseActor>> viewToActor;
};
