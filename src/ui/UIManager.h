// The panel manager: opens and closes panels by name and keeps them in front-to-back order.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class UIManager : public TSingleton<UIManager>,
                  public IManager,
                  public IInit,
                  public IUpdate,
                  public IDestroy {
    friend class TSingleton<UIManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    UIManager() = default;
};
