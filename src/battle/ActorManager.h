// Owns the actors (towers, monsters, bullets); queues additions and removals made during its own pass.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, LateUpdate, Destroy.
class ActorManager : public TSingleton<ActorManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy,
                     public ILateUpdate {
    friend class TSingleton<ActorManager>;

public:
    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void Destroy() override;

private:
    ActorManager() = default;
};
