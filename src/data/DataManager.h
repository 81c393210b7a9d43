// Feature unlocks and the research loop: which features are open and the per-frame work of the unlocked ones.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, Destroy.
class DataManager : public TSingleton<DataManager>,
                    public IManager,
                    public IInit,
                    public IUpdate,
                    public IDestroy,
                    public IOnAllManagerInit {
    friend class TSingleton<DataManager>;

public:
    void Init() override;
    void OnAllManagerInit() override;
    void Update() override;
    void Destroy() override;

private:
    DataManager() = default;
};
