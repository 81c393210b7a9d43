// The chapter board record: unit upgrades, base towers, the two Reborn floors, the snake
// reorder and the stored grids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"
#include "tables/UnitLevelLookup.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;
using nlohmann::json;

namespace {

using TowerDataTest = ProgressFixture;

// Builds a board from rows written as they look on screen. The value-initialised grid leaves cells
// that are not listed at 0, the empty cell; the lists must stay within four rows of four, as the
// indices simply follow them.
BoardGrid Grid(std::initializer_list<std::initializer_list<int>> rows) {
    BoardGrid grid{};
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (int cell : row) grid[i][j++] = cell;
        ++i;
    }
    return grid;
}

TEST_F(TowerDataTest, AFreshSaveHasEveryKindAtLevelOneAndStoresNothingBeforeTheFirstUpgrade) {
    TowerData& towers = TowerData::Instance();
    for (int kind = 1; kind <= 20; ++kind) EXPECT_EQ(towers.GetUnitLevel(kind), 1) << kind;
    // Level 1 is a default in memory. The key appears with the first upgrade, which then writes
    // the whole map: kind 1 is stored at level 1 although only kind 3 was raised.
    EXPECT_FALSE(SaveDataManager::HasKey("towerUid2Level"));

    PlayerData::Instance().AddCoin(1'000'000);
    int levelUps = 0;
    ScopedConnection c = Bus().AddListener(EventType::Battle_OnTowerLevelUp, [&] { ++levelUps; });
    ASSERT_TRUE(towers.UpgradeUnit(3));
    EXPECT_EQ(towers.GetUnitLevel(3), 2);
    EXPECT_EQ(levelUps, 1);
    const json stored = json::parse(Stored("towerUid2Level"));
    EXPECT_EQ(stored.at("3"), 2);
    EXPECT_EQ(stored.at("1"), 1);

    Restart();
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(3), 2);
    EXPECT_EQ(TowerData::Instance().GetUnitLevel(17), 1);
}

TEST_F(TowerDataTest, AnUpgradePaysItsCostAndNeedsCoinsToCoverIt) {
    TowerData& towers = TowerData::Instance();
    PlayerData& player = PlayerData::Instance();
    // The argument is the kind; the price follows from the level that kind has now. At level 1 it
    // is 200, so 199 coins are refused with nothing changed and 200 leave 0.
    const std::int64_t cost = BattleFormular::GetTowerUpgradeCost(1);
    ASSERT_EQ(cost, 200);
    player.AddCoin(cost - 1);
    EXPECT_FALSE(towers.UpgradeUnit(1));
    EXPECT_EQ(player.Coin, cost - 1);
    EXPECT_EQ(towers.GetUnitLevel(1), 1);

    player.AddCoin(1);
    EXPECT_TRUE(towers.UpgradeUnit(1));
    EXPECT_EQ(player.Coin, 0);
    EXPECT_EQ(towers.GetUnitLevel(1), 2);
}

TEST_F(TowerDataTest, AnUpgradeAtTheHighestLevelIsRefusedAndPaysNothing) {
    const int top = TowerLevelMax::Instance().GetMaxLevel(4);
    SaveDataManager::SaveString("towerUid2Level", "{\"4\":" + std::to_string(top) + "}");
    TowerData& towers = TowerData::Instance();
    // At the highest level the price is -1, a marker and not an amount. It has to be tested before
    // the coins are compared: 10 coins would cover -1, and paying it would add a coin.
    ASSERT_EQ(BattleFormular::GetTowerUpgradeCost(4), -1);
    PlayerData& player = PlayerData::Instance();
    player.AddCoin(10);
    int levelUps = 0;
    ScopedConnection c = Bus().AddListener(EventType::Battle_OnTowerLevelUp, [&] { ++levelUps; });
    EXPECT_FALSE(towers.UpgradeUnit(4));
    EXPECT_EQ(towers.GetUnitLevel(4), top);
    EXPECT_EQ(player.Coin, 10);
    EXPECT_EQ(levelUps, 0);
}

TEST_F(TowerDataTest, HighestLevelsComeFromTheKeysOfBothUnitLevelTables) {
    const TowerLevelMax& max = TowerLevelMax::Instance();
    for (int kind = 1; kind <= 20; ++kind) {
        // The highest level is the last one that still has a key in the table: the key for `top`
        // must exist and the one for `top + 1` must not. A kind without keys throws instead of
        // reporting 0.
        const int top = max.GetMaxLevel(kind);
        EXPECT_TRUE(UnitLevelLookup::HasOldLvData(UnitLevelLookup::Key(kind, top))) << kind;
        EXPECT_FALSE(UnitLevelLookup::HasOldLvData(UnitLevelLookup::Key(kind, top + 1))) << kind;
    }
    EXPECT_THROW(max.GetMaxLevel(21), TableKeyNotFound);
}

TEST_F(TowerDataTest, TheStoreFloorRaisesToRebornPlusOneAndTheLoadFloorToReborn) {
    // With Reborn at 2, storing a board lifts smaller Zorbits to 3, while loading lifts them only
    // to 2. Empty cells stay 0 in both cases, and Zorbits above the floor, such as the 5 below,
    // are left alone.
    LearnTechnique(TechniqueType::Reborn, 2);
    TowerData& towers = TowerData::Instance();
    const BoardGrid given = Grid({{1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2}});
    towers.SetBoard(given);
    EXPECT_EQ(*towers.GetBoard(), Grid({{3, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 3}}));
    EXPECT_EQ(given[0][0], 1) << "the caller's grid is not changed";
    EXPECT_EQ(json::parse(Stored("towerArray")), json::parse("[[3,0,0,0],[0,3,0,0],[0,0,0,0],[0,0,0,3]]"));

    // A board stored under a lower Reborn level is lifted to the Reborn level itself on load.
    SaveDataManager::SaveString("towerArray", "[[1,0,0,0],[0,2,0,0],[0,0,5,0],[0,0,0,0]]");
    // The new text only takes effect when the board is loaded again, so the instance is dropped
    // first. The 1 is then lifted to 2, not to the 3 that SetBoard would give.
    TowerData::ResetInstanceForTests();
    EXPECT_EQ(*TowerData::Instance().GetBoard(), Grid({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 0}}));
}

TEST_F(TowerDataTest, TheLoadFloorAtAChapterStartFollowsTheBattleCopyOfReborn) {
    SaveDataManager::SaveString("towerArray", "[[1,1,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
    TowerData& towers = TowerData::Instance();
    // No Reborn level has been learned yet, so the load leaves the 1 as it is.
    EXPECT_EQ((*towers.GetBoard())[0][0], 1);
    // Research finished: the learned level rises, the battle copy only at the next start.
    SaveDataManager::SaveString(SaveKeys::techType2Level, "{\"Reborn\":3}");
    // The technique data is read again and now has the learned level 3, but the battle copy is
    // still at 0. The floor therefore changes nothing until the snapshot has been taken.
    TechniqueData::ResetInstanceForTests();
    towers.ApplyRebornFloor();
    EXPECT_EQ((*towers.GetBoard())[0][0], 1);
    // The order matters at a chapter start: the snapshot must come before the floor, or the board
    // is lifted by the level of the previous battle.
    TechniqueData::Instance().SnapshotForBattle();
    towers.ApplyRebornFloor();
    EXPECT_EQ((*towers.GetBoard())[0][0], 3);
    // An empty cell is not a Zorbit below the floor; lifting it would fill the board.
    EXPECT_EQ((*towers.GetBoard())[0][2], 0);
}

TEST_F(TowerDataTest, TheSnakeReorderMovesBuffsAndArtifactsWithTheirZorbits) {
    // Kinds 1..16 shuffled over the board; buff list {kind} and artifact stacks kind × 10 at
    // each Zorbit, attack-level stacks numbered by cell.
    const BoardGrid kinds = Grid({{7, 2, 16, 9}, {1, 12, 5, 14}, {3, 10, 13, 4}, {15, 6, 11, 8}});
    BuffGrid buffs{};
    BoardGrid artifacts{}, atkLevels{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            buffs[i][j] = std::vector<int>{kinds[i][j]};
            artifacts[i][j] = kinds[i][j] * 10;
            // Numbers the cells 0 to 15 row by row, so a moved attack level would show at once.
            atkLevels[i][j] = i * 4 + j;
        }
    TowerData& towers = TowerData::Instance();
    towers.SetBoard(kinds);
    towers.SaveArrays(buffs, artifacts, atkLevels);
    // Sorts upward along a winding path that starts at the top right, runs left, then right in the
    // next row, and so on. Kind 7 goes from the first cell to row 1, column 2, and takes its list
    // {7} and its stack 70 along.
    towers.Reorder();

    const BoardGrid expected = Grid({{4, 3, 2, 1}, {5, 6, 7, 8}, {12, 11, 10, 9}, {13, 14, 15, 16}});
    EXPECT_EQ(*towers.GetBoard(), expected);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(towers.GetBuffArray()[i][j], std::vector<int>{expected[i][j]});
            EXPECT_EQ(towers.GetArtifactArray()[i][j], expected[i][j] * 10);
            EXPECT_EQ(towers.GetAtkLevelArray()[i][j], i * 4 + j) << "attack levels stay with the cell";
        }
    // The carried grids have to be stored together with the board. If only the board were written,
    // lists and stacks would belong to other Zorbits after a restart: here kind 1 must still have
    // {1} and kind 16 its 160.
    Restart();
    EXPECT_EQ(*TowerData::Instance().GetBoard(), expected);
    EXPECT_EQ(TowerData::Instance().GetBuffArray()[0][3], std::vector<int>{1});
    EXPECT_EQ(TowerData::Instance().GetArtifactArray()[3][3], 160);
}

TEST_F(TowerDataTest, AReorderWithoutCarriedGridsLeavesEmptyOnes) {
    TowerData& towers = TowerData::Instance();
    towers.SetBoard(Grid({{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}));
    // Passing no grid means nothing is carried. The reorder still has to produce all cells, so it
    // works with empty grids and stores those in place of "null".
    towers.SaveArrays(std::nullopt, std::nullopt, std::nullopt);
    towers.Reorder();
    // Empty cells sort first and fill the front of the path. The last row runs from left to right,
    // so 1 and 2 end in its last two cells.
    EXPECT_EQ(*towers.GetBoard(), Grid({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 2}}));
    EXPECT_EQ(json::parse(Stored("buffArray")).size(), 4u);
    EXPECT_EQ(json::parse(Stored("artifactArray")), json::parse("[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]"));
}

TEST_F(TowerDataTest, ANewBoardHoldsOneKindTwoAndNoCarriedGrids) {
    TowerData& towers = TowerData::Instance();
    towers.SetBaseTowerCount(5);
    towers.UseBaseTower();
    // The scripted draw picks cell 9, counted row by row: 9 = 2 × 4 + 1, which is row 2, column 1.
    ScriptRandom({CellDraw(9)});
    towers.NewBoard();
    BoardGrid expected{};
    expected[2][1] = 2;
    EXPECT_EQ(*towers.GetBoard(), expected);
    // The lists and stacks of the old board must not pass to the new one, so all three keys are
    // overwritten with "null".
    for (const char* key : {"buffArray", "artifactArray", "atkLevelArray"}) EXPECT_EQ(Stored(key), "null") << key;
    // Five granted and one used would leave four; the new board sets both counts to zero in
    // memory.
    EXPECT_EQ(towers.GetBaseTowersLeft(), 0);
    // The counts are reset in memory only.
    EXPECT_EQ(SaveDataManager::LoadInt("HavebaseTowerCount", -1), 5);
    EXPECT_EQ(SaveDataManager::LoadInt("clearbaseTowerCount", -1), 1);
}

TEST_F(TowerDataTest, BaseTowersAreGrantedUsedAndCounted) {
    TowerData& towers = TowerData::Instance();
    std::vector<int> shown;
    ScopedConnection c = Bus().AddListener(EventType::UI_UpDataTouchCnt, [&](int left) { shown.push_back(left); });
    towers.SetBaseTowerCount(2);
    towers.UseBaseTower();
    towers.AddBaseTowerCount(3);
    // The event carries what is left, granted less used: first 2, then 2 + 3 − 1 = 4.
    EXPECT_EQ(shown, (std::vector<int>{2, 4}));
    towers.UseBaseTower();
    towers.UseBaseTower();
    towers.UseBaseTower();
    towers.UseBaseTower();
    EXPECT_FALSE(towers.HasBaseTowerLeft());
    // Five are granted in all and five are used, so this sixth use is ignored: neither the count
    // nor its stored value goes to 6.
    towers.UseBaseTower();
    EXPECT_EQ(towers.GetUsed(), 5);
    EXPECT_EQ(SaveDataManager::LoadInt("clearbaseTowerCount", 0), 5);
    EXPECT_EQ(shown.size(), 2u) << "using a base tower raises nothing";
}

TEST_F(TowerDataTest, TheHighestKindStartsAtTheRebornLevelAndOnlyRises) {
    LearnTechnique(TechniqueType::Reborn, 3);
    TowerData& towers = TowerData::Instance();
    // Nothing has been recorded yet, so the learned Reborn level 3 serves as the highest kind.
    // Recording 2 is below that and does not even create the key; 6 is above it and is stored.
    EXPECT_EQ(towers.GetHighestKind(), 3);
    towers.RecordUnlockedKind(2);
    EXPECT_FALSE(SaveDataManager::HasKey("unlockedTowerId"));
    towers.RecordUnlockedKind(6);
    EXPECT_EQ(SaveDataManager::LoadInt("unlockedTowerId", 0), 6);
}

TEST_F(TowerDataTest, ClearDropsTheBoardAndItsKeysButKeepsTheOtherGrids) {
    TowerData& towers = TowerData::Instance();
    towers.SetBoard(Grid({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    BoardGrid artifacts{};
    artifacts[0][0] = 4;
    towers.SaveArrays(BuffGrid{}, artifacts, BoardGrid{});
    towers.SetBaseTowerCount(3);
    towers.UseBaseTower();
    // Written by hand so that there is a key for Clear to remove.
    SaveDataManager::SaveInt("baseTowerCount", 9);
    towers.Clear();
    EXPECT_FALSE(towers.GetBoard());
    for (const char* key : {"towerArray", "baseTowerCount", "buffArray", "clearbaseTowerCount", "HavebaseTowerCount"})
        EXPECT_FALSE(SaveDataManager::HasKey(key)) << key;
    EXPECT_TRUE(SaveDataManager::HasKey("artifactArray"));
    // The artifacts survive both in the save and in memory. Whoever starts a new board must
    // replace them, as NewBoard does by storing "null".
    EXPECT_EQ(towers.GetArtifactArray()[0][0], 4);
    // Only the stored counts are dropped. The instance still has 3 − 1 = 2 left until they are set
    // again or it is reloaded.
    EXPECT_EQ(towers.GetBaseTowersLeft(), 2);
}

TEST_F(TowerDataTest, GridsAreStoredAsNestedArraysWithNullForNoList) {
    TowerData& towers = TowerData::Instance();
    BuffGrid buffs{};
    // A cell with no list and a cell with an empty list are different values, stored as null and
    // []. The comparison after the restart fails if loading merges the two.
    buffs[0][1] = std::vector<int>{1, 2};
    buffs[3][0] = std::vector<int>{};
    BoardGrid atkLevels{};
    atkLevels[2][3] = 5;
    towers.SaveArrays(buffs, std::nullopt, atkLevels);
    // The exact text is compared here, as this is the form the stored grids are read back from.
    EXPECT_EQ(Stored("buffArray"),
              "[[null,[1,2],null,null],[null,null,null,null],[null,null,null,null],[[],null,null,null]]");
    EXPECT_EQ(Stored("artifactArray"), "null");
    EXPECT_EQ(Stored("atkLevelArray"), "[[0,0,0,0],[0,0,0,0],[0,0,0,5],[0,0,0,0]]");
    Restart();
    EXPECT_EQ(TowerData::Instance().GetBuffArray(), buffs);
    EXPECT_EQ(TowerData::Instance().GetArtifactArray(), BoardGrid{}) << "none gives a new empty grid";
    EXPECT_EQ(TowerData::Instance().GetAtkLevelArray(), atkLevels);
}

TEST_F(TowerDataTest, AStoredBoardThatCannotBeReadIsLoggedAndLeftOut) {
    // One sample for each way a board can fail: text cut off, wrong size, wrong JSON type, and a
    // kind outside the range. Each one drops the whole board instead of keeping the readable
    // cells.
    const std::vector<std::string> damaged = {"[[1,0,0,0],[0,0", "[[1,0,0],[0,0,0],[0,0,0]]", "{\"a\":1}",
                                              "[[99,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]"};
    for (const std::string& text : damaged) {
        SaveDataManager::SaveString("towerArray", text);
        SaveDataManager::SaveString("buffArray", "[[null,[1,2],null,null],[null,null,null,null],[null,null,null,null],[null,null,null,null]]");
        // Cleared in each round, so that the log entry found belongs to this text and not to the
        // one before.
        logs.Clear();
        TowerData::ResetInstanceForTests();
        EXPECT_FALSE(TowerData::Instance().GetBoard()) << text;
        EXPECT_TRUE(logs.Contains("towerArray")) << text;
        EXPECT_EQ(TowerData::Instance().GetBuffArray()[0][1], (std::vector<int>{1, 2})) << "the other grids still load";
    }
}

}  // namespace
