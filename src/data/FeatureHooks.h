// What the feature unlocks and the player's records need of the subsystems above them: the
// mine and the shop live in the economy, the dispatch quests and the achievements in the
// quests, and those build on the player data, not the other way round. Each of them installs
// its part from its own source file, so whenever a program links the mine, the quests or the
// achievements, their hooks are set before main() runs. Unset hooks do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tables/Achieve.h"

class Mining;
class QuestManager;

struct FeatureHooks {
    // The factory and mining production of a freshly opened (or stored) mining feature.
    static inline std::shared_ptr<Mining> (*CreateMining)() = nullptr;
    // Mining.CheckOffline: pays what the mine produced while the game was away.
    static inline void (*CheckOffline)(Mining& mining) = nullptr;
    // Mining.GetTotalOutput: the coins per second of every factory together.
    static inline std::int64_t (*TotalOutput)(const Mining& mining) = nullptr;
    // The dispatch quests of an opened quest feature.
    static inline std::shared_ptr<QuestManager> (*CreateQuestManager)() = nullptr;
    // Shop.InitShopData.
    static inline void (*InitShopData)() = nullptr;
    // AchievementData.Init: reads the stored stages and progress.
    static inline void (*InitAchievements)() = nullptr;
    // AchievementData.ReportProgress.
    static inline void (*ReportAchievement)(Achieve kind, const std::string& value) = nullptr;

    static void Report(Achieve kind, const std::string& value) {
        if (ReportAchievement) ReportAchievement(kind, value);
    }
};
