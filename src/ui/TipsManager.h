// Floating tips: short messages that rise over the screen and fade.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class TipsManager : public TSingleton<TipsManager>,
                    public IManager,
                    public IInit,
                    public IUpdate,
                    public IDestroy {
    friend class TSingleton<TipsManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    TipsManager() = default;
};
