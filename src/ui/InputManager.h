// Touch and key input: swipes and the board's direction keys.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class InputManager : public TSingleton<InputManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy {
    friend class TSingleton<InputManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    InputManager() = default;
};
