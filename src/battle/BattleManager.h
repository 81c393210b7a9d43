// The battle manager: owns the run of a battle in its modes (chapter, endless, ranked endless, mining).
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, BeforeAllManagerDestroy, Destroy.
class BattleManager : public TSingleton<BattleManager>,
                      public IManager,
                      public IInit,
                      public IUpdate,
                      public IDestroy,
                      public IOnAllManagerInit,
                      public IBeforeAllManagerDestroy {
    friend class TSingleton<BattleManager>;

public:
    void Init() override;
    void OnAllManagerInit() override;
    void Update() override;
    void BeforeAllManagerDestroy() override;
    void Destroy() override;

private:
    BattleManager() = default;
};
