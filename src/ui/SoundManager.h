// Sound effects and their players.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, Destroy.
class SoundManager : public TSingleton<SoundManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy,
                     public IOnAllManagerInit {
    friend class TSingleton<SoundManager>;

public:
    void Init() override;
    void OnAllManagerInit() override;
    void Update() override;
    void Destroy() override;

private:
    SoundManager() = default;
};
