// The local data file beside the save store.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, BeforeAllManagerDestroy, Destroy.
class LocalDataManager : public TSingleton<LocalDataManager>,
                         public IManager,
                         public IInit,
                         public IUpdate,
                         public IDestroy,
                         public IOnAllManagerInit,
                         public IBeforeAllManagerDestroy {
    friend class TSingleton<LocalDataManager>;

public:
    void Init() override;
    void OnAllManagerInit() override;
    void Update() override;
    void BeforeAllManagerDestroy() override;
    void Destroy() override;

private:
    LocalDataManager() = default;
};
