// The guided first play: tells the battle manager whether the game is entered for the first time and drives the tutorial's steps.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class TutorialManager : public TSingleton<TutorialManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<TutorialManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    TutorialManager() = default;
};
