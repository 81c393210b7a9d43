// ProgressFixture: a fresh save store per test in a temporary data folder with every progress
// record, the player data and the event bus reset, the clock time fixed and movable, the
// shared random generator seeded, and the log captured. Restart() quits the "process" (the
// store flushed, as quitting does) and opens the store again, as the next start would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ClockTime.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelEndlessData.h"
#include "data/LevelRankEndlessData.h"
#include "data/LocalDataManager.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "data/TowerLevelMax.h"
#include "data/TowerMiningData.h"
#include "data/TowerRankEndlessData.h"
#include "economy/EconomyManager.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "startup/Wiring.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Set(engine::Settings::kDataDir, m_dir.path().string());
        ClockTime::SetSource([this] { return now; });
        engine::Random::Seed(12345);
        Startup::ResetLayers();
        SaveDataManager::Init();
        QuestFeatureManager::Instance().Listen();  // the achievements count what is reported
    }

    void TearDown() override {
        Startup::ResetLayers();
        engine::Random::SetSource(nullptr);
        ClockTime::SetSource(nullptr);
        engine::Settings::Clear();
    }

    void Restart() {
        ASSERT_TRUE(SaveDataManager::Flush());
        Startup::ResetLayers();
        SaveDataManager::Init();
        QuestFeatureManager::Instance().Listen();
    }

    // Every draw of the shared random generator returns the next value (in [0, 1)) in turn,
    // the last one repeating.
    static void ScriptRandom(std::vector<double> values) {
        engine::Random::SetSource([values = std::move(values), next = std::size_t{0}]() mutable {
            const double v = values[next < values.size() ? next : values.size() - 1];
            ++next;
            return v;
        });
    }
    // The draw that Random::Range(0, 16) turns into cell r.
    static double CellDraw(int r) { return (r + 0.5) / 16.0; }

    // Stores the techniques as learned and as the battle copy, as a started battle has them.
    static void LearnTechnique(TechniqueType type, int level) {
        SaveDataManager::SaveString(SaveKeys::techType2Level, "{\"" + TechniqueTypeName(type) + "\":" + std::to_string(level) + "}");
        SaveDataManager::SaveString(SaveKeys::tmep_techType2Level, "{\"" + TechniqueTypeName(type) + "\":" + std::to_string(level) + "}");
        TechniqueData::ResetInstanceForTests();
    }

    static std::string Stored(std::string_view key) { return SaveDataManager::LoadString(key, "<absent>"); }
    static std::string Stored(const SaveKeys::StringName& key) { return SaveDataManager::LoadString(key, "<absent>"); }

    Core::Events::EventManager& Bus() { return Core::Events::EventManager::Instance(); }
    const std::filesystem::path& Dir() const { return m_dir.path(); }

    DateTime now = DateTime(2024, 3, 5, 10, 0, 0, 0, DateTimeKind::Local);
    LogCapture logs;

private:
    TempDir m_dir{"zorbits-progress"};
};
