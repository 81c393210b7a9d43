// Two runs of the game in one process: when the first ends, every layer forgets it, so the
// second, on an empty data folder, meets a new player as a new process would.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LocalDataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Shop.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Settings.h"
#include "startup/GameCore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

namespace {

// What a player meets at the start, as the game's records hold it.
struct Start {
    bool introPending = false;
    bool tutorialAtFirstChain = false;
    int maxChapter = 0;
    int nowMaxLevel = 0;
    int runningChapter = 0;
    int unlockMask = 0;
    std::int64_t coin = 0;
    std::string techCoin;
    int breakStone = 0;
    int stamina = 0;
    int adCard = 0;
    int mopUpCard = 0;
    bool localFlagKept = false;
    bool operator==(const Start&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Start& s) {
    return out << "{intro " << s.introPending << ", first chain " << s.tutorialAtFirstChain << ", chapter "
               << s.maxChapter << "/" << s.nowMaxLevel << ", running " << s.runningChapter << ", unlocks "
               << s.unlockMask << ", coin " << s.coin << ", tech " << s.techCoin << ", stones " << s.breakStone
               << ", stamina " << s.stamina << ", tickets " << s.adCard << "/" << s.mopUpCard << ", local flag "
               << s.localFlagKept << "}";
}

constexpr const char* kLocalFlag = "secondRunProbe";

class SecondRun : public EngineFixture {
protected:
    void ConfigureApplication(engine::ApplicationConfig& config) override { config.dataDir = Folder(); }

    // The engine ends and a new one starts on an empty data folder of its own.
    void NewRunOnAnEmptyFolder() {
        m_folders.push_back(std::make_unique<TempDir>("zorbits-next-run"));
        RestartEngine();
        engine::Settings::Set(engine::Settings::kDataDir, Folder().string());
    }

    void StartGame() {
        engine::Settings::Set(engine::Settings::kDataDir, Folder().string());
        if (!SaveDataManager::IsOpen()) SaveDataManager::Init();
        engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
        StepFrame(3);
    }

    static Start Seen() {
        const PlayerData& player = PlayerData::Instance();
        const TutorialManager& tutorial = TutorialManager::Instance();
        return {tutorial.IsIntroPending(),
                tutorial.chain == 1,
                player.MaxChapter,
                player.NowMaxLevel,
                LevelData::Instance().chapter,
                DataManager::Instance().UnlockMask(),
                player.Coin,
                player.TechCoin.ToString(),
                player.BreakStone,
                player.ActCnt,
                player.AdCard,
                player.MopUpCard,
                LocalDataManager::Instance().Get<bool>(kLocalFlag, false).value_or(false)};
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Settings::Clear();
    }

private:
    // The newest folder is the running engine's; the older ones stay until the test ends.
    const std::filesystem::path& Folder() {
        if (m_folders.empty()) m_folders.push_back(std::make_unique<TempDir>("zorbits-first-run"));
        return m_folders.back()->path();
    }
    std::vector<std::unique_ptr<TempDir>> m_folders;
};

TEST_F(SecondRun, OnAnEmptyDataFolderMeetsANewPlayer) {
    // A new player, for comparison.
    StartGame();
    const Start fresh = Seen();
    EXPECT_TRUE(fresh.introPending);
    EXPECT_TRUE(fresh.tutorialAtFirstChain);
    EXPECT_EQ(fresh.maxChapter, 1);
    EXPECT_EQ(fresh.nowMaxLevel, 0);
    EXPECT_LT(fresh.runningChapter, 1) << "no chapter is running";
    EXPECT_EQ(fresh.unlockMask, 0);
    EXPECT_EQ(fresh.stamina, PlayerData::kStaminaCap);
    EXPECT_FALSE(fresh.localFlagKept);

    // A player far into the game: the tutorial done, chapter 7 reached with every feature
    // unlocked, a chapter under way, currencies earned and spent, a local flag and the shop.
    NewRunOnAnEmptyFolder();
    SaveDataManager::Init();
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    SaveDataManager::SaveInt(SaveKeys::TutorialStep, 99001);
    SaveDataManager::SaveInt("MaxChapter", 7);
    SaveDataManager::SaveInt("NowMaxLevel", 3);
    ASSERT_TRUE(SaveDataManager::Flush());
    SaveDataManager::ResetForTests();
    StartGame();
    PlayerData& player = PlayerData::Instance();
    player.AddCoin(5000);
    player.AddTechCoin(BigInteger(300));
    player.AddBreakStone(4);
    player.AddStamina(-5);
    player.AddAdCard(2);
    player.AddMopUpCard(1);
    LevelData::Instance().StartChapter(7);
    LocalDataManager::Instance().Set(kLocalFlag, true, true);
    StepFrame(2);
    const Start veteran = Seen();
    ASSERT_NE(veteran, fresh) << "the first run made no progress to forget";
    ASSERT_FALSE(veteran.introPending);
    ASSERT_NE(veteran.unlockMask, 0);
    ASSERT_TRUE(veteran.localFlagKept);
    ASSERT_TRUE(SaveDataManager::Flush());

    // The next run, on an empty folder: a new player again.
    NewRunOnAnEmptyFolder();
    StartGame();
    EXPECT_EQ(Seen(), fresh);
    EXPECT_EQ(SaveDataManager::LoadInt(SaveKeys::FirstGame, 1), 1) << "the save is not fresh";
}

}  // namespace
