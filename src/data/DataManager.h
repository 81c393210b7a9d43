// Feature unlocks and the research loop: which side features are open, opening them when the
// player's chapter progress reaches their point, and the objects an open feature needs.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/IManager.h"
#include "core/TSingleton.h"
#include "data/kejiLoop.h"

// The unlockable features; bit 2^value of the unlock mask ("UnlockProgress") marks one open.
enum class FunctionType : int {
    mining = 0,       // (2, 6): the factory and mining production; only the tutorial tries it
    Technology = 1,   // (3, 6)
    EndlessRank = 2,  // (4, 6)
    MineShop = 3,     // (5, 6): the shop data
    Quest = 4,        // (6, 6): the dispatch quests
    Break = 5,        // (6, 6)
};

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, Destroy.
// A feature that opens is announced (FeatureUnlocked) before the mask is stored: the layers
// that own what it needs (the mine, the shop, the dispatch quests) make it then.
class DataManager : public TSingleton<DataManager>,
                    public IManager,
                    public IInit,
                    public IUpdate,
                    public IDestroy,
                    public IOnAllManagerInit {
    friend class TSingleton<DataManager>;

public:
    struct UnlockPoint {
        int chapter = 0;
        int level = 0;
    };
    static const std::map<FunctionType, UnlockPoint>& UnlockPoints();

    // True in the run in which "OldVersionTimeFixed" was found absent: the records with
    // stored times repair them once (the mining production, the stamina refill, the timers).
    static inline bool OldVersionTimeFix = false;

    bool IsUnlocked(FunctionType type) const;
    // Opens the feature when the player's MaxChapter / NowMaxLevel have reached its point,
    // raising FeatureUnlocked; an open feature is left alone.
    void TryUnlock(FunctionType type);
    int UnlockMask() const { return m_unlockMask; }

    // Registry passes. Init: the time-repair flag, the research loop, the mask.
    // OnAllManagerInit: TryUnlock of Technology, EndlessRank, MineShop, Quest, Break. Update:
    // the per-frame list, in order.
    void Init() override;
    void OnAllManagerInit() override;
    void Update() override;
    void Destroy() override;

    // The research loop; none before Init.
    kejiLoop* keji() { return m_keji.get(); }
    // The per-frame list: the mining production adds itself when it is created.
    void AddUpdate(IUpdate* updatable);
    void RemoveUpdate(IUpdate* updatable);

private:
    DataManager();
    ~DataManager();

    int m_unlockMask = 0;
    std::unique_ptr<kejiLoop> m_keji;
    std::vector<IUpdate*> m_updates;
};
