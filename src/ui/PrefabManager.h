// Screen-object templates: builds objects from the templates loaded by path.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class PrefabManager : public TSingleton<PrefabManager>,
                      public IManager,
                      public IInit,
                      public IUpdate,
                      public IDestroy {
    friend class TSingleton<PrefabManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    PrefabManager() = default;
};
