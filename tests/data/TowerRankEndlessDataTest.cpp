// The ranked endless board record: a new board, the score, the damage bonuses it stores.
#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace {

using TowerRankEndlessDataTest = ProgressFixture;

// Checks the ranked board's life in the save store: how a new board is laid out, how the score
// follows from the kinds on it, what a restart brings back and what clearing removes. The grids
// sit under keys that begin with RankEndless_.
TEST_F(TowerRankEndlessDataTest, ANewBoardHoldsOneKindOneAndNoCarriedGrids) {
    TowerRankEndlessData& ranked = TowerRankEndlessData::Instance();
    // Draws cell 15 of the 4 x 4 board: 3 * 4 + 3, so row 3, column 3.
    ScriptRandom({CellDraw(15)});
    ranked.NewBoard();
    BoardGrid expected{};
    expected[3][3] = 1;
    EXPECT_EQ(*ranked.GetBoard(), expected);
    // One tower of kind 1 scores 2^1 = 2.
    EXPECT_EQ(ranked.GetGridTotal(), 2);
    for (const char* key : {"RankEndless_buffArray", "RankEndless_artifactArray", "RankEndless_atkLevelArray"})
        EXPECT_EQ(Stored(key), "null") << key;
}

TEST_F(TowerRankEndlessDataTest, TheScoreSumsTwoToThePowerOfEveryKind) {
    TowerRankEndlessData& ranked = TowerRankEndlessData::Instance();
    EXPECT_EQ(ranked.GetGridTotal(), 0);
    BoardGrid board{};
    board[0][1] = 3;
    board[2][2] = 5;
    // No floor on the ranked board, and a board set before one was made is taken as it is.
    ranked.SetBoard(board);
    // 2^3 + 2^5 = 8 + 32 = 40. Empty cells add nothing, not 2^0 each.
    EXPECT_EQ(ranked.GetGridTotal(), 40);
    Restart();
    EXPECT_EQ(TowerRankEndlessData::Instance().GetGridTotal(), 40);
}

TEST_F(TowerRankEndlessDataTest, DamageBonusesSurviveARestart) {
    TowerRankEndlessData& ranked = TowerRankEndlessData::Instance();
    ranked.NewBoard();
    DpsAddGrid bonuses{};
    bonuses[1][2] = std::vector<Encrypted_RankDpsAddData>{{500, 7}, {20, 3}};
    ranked.SaveArrays(std::nullopt, std::nullopt, std::nullopt, bonuses);
    Restart();
    const DpsAddGrid loaded = TowerRankEndlessData::Instance().GetDpsAddArray();
    // Checked first because the cell is optional and is dereferenced next.
    ASSERT_TRUE(loaded[1][2]);
    EXPECT_EQ(*loaded[1][2], (std::vector<Encrypted_RankDpsAddData>{{500, 7}, {20, 3}}));
}

TEST_F(TowerRankEndlessDataTest, ClearDropsTheBoardAndBuffKeysOnly) {
    TowerRankEndlessData& ranked = TowerRankEndlessData::Instance();
    ranked.NewBoard();
    ranked.Clear();
    EXPECT_FALSE(ranked.GetBoard());
    EXPECT_FALSE(SaveDataManager::HasKey("RankEndless_towerArray"));
    EXPECT_FALSE(SaveDataManager::HasKey("RankEndless_buffArray"));
    // NewBoard stored this key as "null", and Clear leaves it there.
    EXPECT_TRUE(SaveDataManager::HasKey("RankEndless_artifactArray"));
}

}  // namespace
