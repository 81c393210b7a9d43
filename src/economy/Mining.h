// The factory and mining production: the mine's factories, the Zorbits working in them, and
// the coins they turn out over clock time, online and while the game was away.
// Warning: the share the feature-unlock manager relies on (loading, the time repair, the
// per-frame advance, the offline check, the total output); the mine's screens build on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/IManager.h"
#include "economy/RuntimeFactoryData.h"

enum class TechniqueType : int;

// Owned by EconomyManager once mining is open; adds itself to DataManager's per-frame list.
// Stored: "FactoryData" (JSON array of {"id","level","isUnlock","slots","upgradeEnd"}; the
// last two are absent in older saves: an open factory then has as many slots as workers, at
// least one), "MiningProduced" and "MiningAwayCoins" (coins waiting), "WorkingZorbit" (JSON
// object: factory id -> levels of the Zorbits working there), "LastReceiveTime" (the clock
// time up to which production is counted, "yyyy-MM-dd HH:mm:ss"), "MiningOfflineRecord"
// (JSON {"seconds","amount"}: time away not yet settled; absent when there is none).
// Listens to UI_UnlockFactorySlot, UI_kejiTimeUpOver and OnlineRefreshTime (the offline
// check) while it lives; raises OfflineIncomeReady (coins, seconds) when the offline income
// dialog is to open (CloseExistDialog first),
// UI_RefreshUnlockSlot, UI_RefreshUnlockFactory and AutoTap (a finger of the tech "点击收益"
// touched the mine; its coins joined those waiting, as the factories' do).
class Mining : public IUpdate {
public:
    using Factory = RuntimeFactoryData;

    // Production of time the game did not count frame by frame (away, or a clock jump),
    // waiting to be paid: through the offline income dialog above 600 s, else with the rest.
    struct OfflineRecord {
        double seconds = 0;
        std::int64_t amount = 0;
    };

    // Offline time above this opens the offline income dialog.
    static constexpr double kOfflineDialogSeconds = 600.0;
    // A gap between two frames longer than this is time away, left to the offline check.
    static constexpr double kOnlineGapSeconds = 5.0;

    Mining();
    ~Mining() override;
    Mining(const Mining&) = delete;
    Mining& operator=(const Mining&) = delete;

    // Coins per second of all factories: each open factory's level output plus its workers'.
    std::int64_t GetTotalOutput() const;
    // A rate per second as the coins of one hour (saturating): the figure the mining screen
    // shows as its output.
    static std::int64_t PerHour(std::int64_t perSecond);
    // Every frame: counts the production since the last frame.
    void Update() override;
    // After the clock re-synchronised (and at start-up): adds the time since the last counted
    // moment to the record of time away. Above 600 s it raises CloseExistDialog and opens the
    // offline income dialog; the record stays stored until the dialog pays it, so quitting
    // first loses nothing. 600 s or less joins the coins waiting to be collected.
    void CheckOffline();

    const std::vector<Factory>& Factories() const { return m_factories; }
    const std::map<int, std::vector<int>>& Workers() const { return m_workers; }
    // How many Zorbits of the level work in factory slots (every factory counted).
    int GetWorkingCount(int level) const;
    // Takes up to n Zorbits of the level out of their slots (a cleared slot holds -1),
    // factory by factory, and stores the slots. Every factory is searched, so the workers
    // left never outnumber the Zorbits the player still owns.
    void RemoveWorkers(int level, int n);

    // Coins turned out while the game ran, waiting to be collected.
    std::int64_t Produced() const { return m_produced; }
    // Coins of spells away too short for the offline dialog (600 s or less), waiting too.
    std::int64_t AwayCoins() const { return m_awayCoins; }
    // Pays both waiting amounts to the player; the amount paid.
    std::int64_t CollectProduced();

    // The record of time away not yet paid; none when there is none.
    const std::optional<OfflineRecord>& PendingOffline() const { return m_pending; }
    // Pays the pending record (the dialog's choice: 1 plain, 2 after an advert) and forgets
    // it; the coins paid (0 when nothing was pending).
    std::int64_t CollectOffline(int multiplier);

    // --- factories (refused, false, when the rule or the coins do not allow it) ---
    // Coins of unlockPrice; opens slot 1. Counts one factory and one slot unlocked.
    bool UnlockFactory(int id);
    // While fewer slots than slotCount are open: slotPrices[open - 1] coins; opens one more.
    bool UnlockSlot(int id);
    // Pays upgradeCost and starts the upgrade's timer; refused at the last level ("-1") and
    // while an upgrade runs.
    bool StartUpgrade(int id);
    // Seconds left of the factory's running upgrade; 0 when none runs.
    double UpgradeSecondsLeft(int id) const;
    // Puts a Zorbit of the level to work in slot (0-based) of an open factory, -1 empties the
    // slot. Refused when the player has no free Zorbit of that level.
    bool SetWorker(int id, int slot, int level);
    // Coins per second of one factory: its level's output plus its workers'; 0 while locked.
    std::int64_t GetFactoryOutput(int id) const;
    const Factory* GetFactory(int id) const;
    // A tap on the mine: one second of the factories' output (at least one coin) to the
    // player, counted for TAP_MINE; the coins paid.
    std::int64_t TapMine();
    // What a tap on the mine pays: one second of the factories' output, at least one coin.
    std::int64_t TapIncome() const;

    // --- the automatic fingers of the tech "点击收益" ---
    // Each finger touches the mine once in this period, the fingers taking turns (with n
    // fingers one touches every period / n seconds). Ten seconds makes the tech's multiples
    // (10, 15, 20, 30 times a tap) one, one and a half, two and three taps' worth a second per
    // finger, and keeps twenty fingers' touches (and their sound) at two a second.
    static constexpr double kFingerPeriodSeconds = 10.0;
    // One finger per learned level of the tech; 0 while it is not learned.
    static int FingerCount();
    // What one touch earns: the tech's multiple of TapIncome; 0 while it is not learned.
    std::int64_t FingerTouchCoins() const;
    // The mine has been shown once: "MiningInit" = 1.
    static void MarkInitialized();
    const DateTime& LastCounted() const { return m_lastCounted; }

    // UI_UnlockFactorySlot: one more slot of that factory, or the tip "金币不足".
    void OnUnlockFactorySlot(RuntimeFactoryData factory);
    // UI_kejiTimeUpOver: a finished research tech may change what the factories report; a
    // ranked trial's technique does not touch them.
    void OnTechLevelUp(const Core::Events::TechniqueLevelUp& levelUp);

private:
    // True when nothing usable was stored and the first set was made: every factory locked.
    bool LoadFactories();
    // Opens a locked factory with its first slot, unpaid. Only a factory the player unlocked
    // is told to the analytics; the first set's first factory is not.
    void OpenFactory(int id, bool byPlayer);
    void LoadWorkers();
    void SaveLastCounted();
    void LoadOfflineRecord();
    // Time the frames did not count, with its production at the current rate.
    void AddAway(double seconds);
    // The time away from `from` to `to`, each stretch between two upgrade ends at its own
    // rate; the upgrades that end on the way are finished.
    void CountAway(const DateTime& from, const DateTime& to);
    void RaiseSlotRefresh(int id);
    void SaveWorkers() const;
    void SaveFactories() const;
    // Moves every factory whose upgrade has ended to its next level.
    void FinishUpgrades(const DateTime& now);
    Factory* FindFactory(int id);
    // FACTORY_OUTPUT is the hourly output reached.
    void ReportOutput() const;
    static void TrackWorkshop(int id, const char* type, std::optional<int> level);

    std::vector<Factory> m_factories;
    std::map<int, std::vector<int>> m_workers;
    DateTime m_lastCounted;
    std::int64_t m_produced = 0;
    double m_fraction = 0.0;
    std::int64_t m_awayCoins = 0;
    std::optional<OfflineRecord> m_pending;
    double m_fingerClock = 0.0;  // touches due since the last one, in touches
    Core::Events::ScopedConnection m_onUnlockSlot;
    Core::Events::ScopedConnection m_onTechLevelUp;
    Core::Events::ScopedConnection m_onOnlineRefresh;
};
