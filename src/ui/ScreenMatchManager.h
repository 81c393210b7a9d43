// Screen fitting: adapts the screen layout to the display's size and safe area.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class ScreenMatchManager : public TSingleton<ScreenMatchManager>,
                           public IManager,
                           public IInit,
                           public IUpdate,
                           public IDestroy {
    friend class TSingleton<ScreenMatchManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    ScreenMatchManager() = default;
};
