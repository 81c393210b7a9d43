// The factory and mining production: the mine's factories, the Zorbits working in them, and
// the coins they turn out over clock time, online and while the game was away.
// Warning: the share the feature-unlock manager relies on (loading, the time repair, the
// per-frame advance, the offline check, the total output); the mine's screens build on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/DateTime.h"
#include "core/IManager.h"

// Created by DataManager once mining is open; adds itself to DataManager's per-frame list.
// Stored: "FactoryData" (JSON array of {"id","level","isUnlock"}), "WorkingZorbit" (JSON
// object: factory id -> levels of the Zorbits working there), "LastReceiveTime" (the clock
// time up to which production is counted, "yyyy-MM-dd HH:mm:ss").
class Mining : public IUpdate {
public:
    struct Factory {
        int id = 0;     // 1..6
        int level = 1;  // 1..20
        bool isUnlock = false;
    };

    // Offline time above this opens the offline income dialog.
    static constexpr double kOfflineDialogSeconds = 600.0;
    // A gap between two frames longer than this is time away, left to the offline check.
    static constexpr double kOnlineGapSeconds = 5.0;

    // Raised with the offline result when the dialog "OfflineIncomeDialog" is to open (the
    // screens install it; CloseExistDialog is raised first).
    static inline std::function<void(std::int64_t coins, double seconds)> OpenOfflineIncomeDialog;

    Mining();
    ~Mining() override;
    Mining(const Mining&) = delete;
    Mining& operator=(const Mining&) = delete;

    // Coins per second of all factories: each open factory's level output plus its workers'.
    std::int64_t GetTotalOutput() const;
    // Every frame: counts the production since the last frame.
    void Update() override;
    // After the clock re-synchronised: the production of the time away; above 600 s raises
    // CloseExistDialog and opens the offline income dialog with it. The pending result is
    // cleared either way.
    void CheckOffline();

    const std::vector<Factory>& Factories() const { return m_factories; }
    const std::map<int, std::vector<int>>& Workers() const { return m_workers; }
    // Coins turned out while the game ran, waiting to be collected.
    std::int64_t Produced() const { return m_produced; }
    const DateTime& LastCounted() const { return m_lastCounted; }

private:
    void LoadFactories();
    void LoadWorkers();
    void SaveLastCounted();

    std::vector<Factory> m_factories;
    std::map<int, std::vector<int>> m_workers;
    DateTime m_lastCounted;
    std::int64_t m_produced = 0;
    double m_fraction = 0.0;
};
