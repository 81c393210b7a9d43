// Stamina: refills the player's stamina over clock time.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class ActorCntManager : public TSingleton<ActorCntManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<ActorCntManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    ActorCntManager() = default;
};
