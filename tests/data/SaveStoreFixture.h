// SaveStoreFixture: a fresh save store per test in a temporary data folder, the player-data
// singletons reset, the clock fixed, the log captured. Restart() ends the "process" without a
// flush and opens the store again, as the next start of the game would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ClockTime.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TechniqueData.h"
#include "economy/ActorCntManager.h"
#include "economy/EconomyManager.h"
#include "economy/Shop.h"
#include "engine/runtime/Settings.h"
#include "quests/AchievementData.h"
#include "quests/QuestFeatureManager.h"
#include "startup/Wiring.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Set(engine::Settings::kDataDir, m_dir.path().string());
        ClockTime::SetSource([this] { return now; });
        Startup::ResetLayers();
    }

    void TearDown() override {
        Startup::ResetLayers();
        ClockTime::SetSource(nullptr);
        engine::Settings::Clear();
    }

    // The store opened, and the achievements counting what is reported, as at start-up.
    void Open() {
        SaveDataManager::Init();
        QuestFeatureManager::Instance().Listen();
    }
    void Restart() {
        Startup::ResetLayers();
        Open();
    }

    std::filesystem::path File() const { return m_dir.path() / SaveDataManager::kFileName; }
    std::filesystem::path Backup() const { return m_dir.path() / (std::string(SaveDataManager::kFileName) + ".bak"); }
    const std::filesystem::path& Dir() const { return m_dir.path(); }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    Core::Events::EventManager& Bus() { return Core::Events::EventManager::Instance(); }

    DateTime now = DateTime::Parse("2024-03-05 10:00:00");
    LogCapture logs;

private:
    TempDir m_dir{"zorbits-save"};
};
