// Resource and scene loading by path and by name.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
class ResourceManager : public TSingleton<ResourceManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<ResourceManager>;

public:
    void Init() override;
    void Update() override;
    void Destroy() override;

private:
    ResourceManager() = default;
};
