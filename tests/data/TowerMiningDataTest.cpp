// The mining fight's board record: base towers, the floor, the reorder under its own keys, clearing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;
using nlohmann::json;

namespace {

using TowerMiningDataTest = ProgressFixture;

// Drives the mining record through its singleton and checks both what it answers and what it
// leaves in the save store under keys that begin with TowerMiningData_. Restart() separates what
// was stored from what was merely in memory, so the code after it fetches the instance again
// instead of using the earlier reference.
TEST_F(TowerMiningDataTest, UsingABaseTowerWithNoneLeftIsRefusedAndStoresNothing) {
    TowerMiningData& mining = TowerMiningData::Instance();
    EXPECT_FALSE(mining.HasBaseTowerLeft());
    EXPECT_FALSE(mining.UseBaseTower());
    EXPECT_FALSE(SaveDataManager::HasKey("TowerMiningData_haveTowerCnt"));

    // Starts at -1 so that the 2 expected below proves the listener ran.
    int shown = -1;
    ScopedConnection c = Bus().AddListener(EventType::UI_UpDataTouchCnt, [&](int left) { shown = left; });
    mining.AddBaseTowers(2);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(mining.UseBaseTower());
    // Two added less one used is 1, and it is in the store before the restart.
    EXPECT_EQ(SaveDataManager::LoadInt("TowerMiningData_haveTowerCnt", 0), 1);
    Restart();
    EXPECT_EQ(TowerMiningData::Instance().GetBaseTowersLeft(), 1);
}

TEST_F(TowerMiningDataTest, TheReorderStoresItsGridsUnderTheMiningKeys) {
    LearnTechnique(TechniqueType::Reborn, 1);
    TowerMiningData& mining = TowerMiningData::Instance();
    BoardGrid board{};
    board[0][0] = 5;
    board[1][1] = 1;  // raised to 2 by the store floor
    mining.SetBoard(board);
    BoardGrid artifacts{};
    artifacts[0][0] = 3;
    mining.SaveArrays(std::nullopt, artifacts, std::nullopt);
    mining.Reorder();
    BoardGrid expected{};
    // The reorder packs towers toward the last cell, the highest kind last: 5 goes from [0][0] to
    // [3][3], the raised 2 to [3][2]. The artifact 3 travels with its tower.
    expected[3][2] = 2;
    expected[3][3] = 5;
    EXPECT_EQ(*mining.GetBoard(), expected);
    EXPECT_EQ(json::parse(Stored("TowerMiningData_towerArray")), json::parse("[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,2,5]]"));
    EXPECT_EQ(json::parse(Stored("TowerMiningData_artifactArray"))[3][3], 3);
    EXPECT_FALSE(SaveDataManager::HasKey("towerArray"));
    EXPECT_FALSE(SaveDataManager::HasKey("artifactArray"));
}

TEST_F(TowerMiningDataTest, ClearEndsTheFightsBoardButKeepsItsBaseTowers) {
    TowerMiningData& mining = TowerMiningData::Instance();
    mining.SetInUse(true);
    mining.AddBaseTowers(4);
    mining.SetBoard(BoardGrid{});
    mining.SaveArrays(BuffGrid{}, BoardGrid{}, BoardGrid{});
    // Makes Clear work on a board read back from the store.
    Restart();
    TowerMiningData& resumed = TowerMiningData::Instance();
    ASSERT_TRUE(resumed.IsInUse());
    resumed.Clear();
    EXPECT_FALSE(resumed.IsInUse());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(SaveDataManager::LoadInt("TowerMiningData_isUse", -1), 0);
    EXPECT_FALSE(resumed.GetBoard());
    for (const char* key : {"TowerMiningData_towerArray", "TowerMiningData_buffArray", "TowerMiningData_artifactArray",
                            "TowerMiningData_atkLevelArray"})
        EXPECT_FALSE(SaveDataManager::HasKey(key)) << key;
    EXPECT_EQ(resumed.GetBaseTowersLeft(), 4);
}

}  // namespace
