// The economy's features that open with the player's progress: the mine and the shop's data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

enum class FunctionType : int;
class Mining;

// A manager of the registry; takes part in the passes Init, Update (nothing: the mine runs in
// DataManager's per-frame list) and Destroy. The only owner of the
// mine: created at Init when mining is open, or when it opens (FeatureUnlocked), and dropped
// at Destroy. The shop's data is read at Init when ranked endless is open and when the mine's
// shop opens.
class EconomyManager : public TSingleton<EconomyManager>,
                       public IManager,
                       public IInit,
                       public IUpdate,
                       public IDestroy {
    friend class TSingleton<EconomyManager>;

public:
    // None until mining is open; one mine from then on (a second unlock keeps it).
    Mining* mining() { return m_mining.get(); }
    // The mine's coins per second; none until mining is open.
    std::optional<std::int64_t> MineOutputPerSecond() const;

    void Init() override;
    void Update() override {}
    void Destroy() override;

private:
    EconomyManager();
    ~EconomyManager();

    void OnFeatureUnlocked(FunctionType type);
    void CreateMining();

    std::unique_ptr<Mining> m_mining;
    Core::Events::ScopedConnection m_onUnlock;
};
