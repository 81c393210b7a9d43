// The endless board with its supply and undo, the formation with its damage and worth, the
// handbook dots, and the star breakthroughs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"

using Core::Events::EventType;
using Core::Events::ScopedConnection;
using nlohmann::json;

namespace {

// Prepares saves for the endless tests. StoreFormation and StoreStar write the stored form
// directly and then drop the instance, so the next Instance() call loads it; a test has to ask for
// the instance again after calling them.
class TowerEndlessDataTest : public ProgressFixture {
protected:
    // Owned Zorbits per kind; every other kind 0.
    static void Own(std::initializer_list<std::pair<int, int>> counts) {
        PlayerData& player = PlayerData::Instance();
        // All kinds are set to 0 first, so that nothing a fresh save may own adds to the numbers a
        // test expects.
        for (int kind = 1; kind <= 20; ++kind) player.SetPopulation(0, kind);
        // The pairs are written as kind and count, while SetPopulation takes the count first.
        for (auto [kind, count] : counts) player.SetPopulation(count, kind);
    }
    static void StoreFormation(const std::string& grid, std::vector<int> counts) {
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, grid);
        // The counts are indexed by kind itself, so 20 kinds need 21 slots and slot 0 belongs to
        // none. A test lists only the first few and the rest become 0.
        counts.resize(21, 0);
        SaveDataManager::SaveString(SaveKeys::Endless_BaseTowerCount_BestSave_arr, json(counts).dump());
        TowerEndlessData::ResetInstanceForTests();
    }
    // A stored star record of `count` kinds, one of them at a star level and chance.
    static void StoreStar(int kind, int level, int chance, int count = 20) {
        StarData star(count);
        // Star records start at kind 1 in slot 0, unlike the formation counts, hence the `kind -
        // 1`.
        star.LevelData[kind - 1] = level;
        star.SuccessRateData[kind - 1] = chance;
        SaveDataManager::SaveString("TowerStarLevel", json(star).dump());
        TowerEndlessData::ResetInstanceForTests();
    }
    // A look-up outside the star table gives a row of zeros instead of throwing, so the whole row
    // is compared.
    static bool IsZeroRow(const Table_star_data::Data& r) {
        return r.id == 0 && r.zorbitType == 0 && r.starLevel == 0 && r.attackBonus == 0 && r.needLevel == 0 &&
               r.successRate == 0 && r.failRateGain == 0 && r.stoneCost == 0;
    }
    static BoardGrid OneAt(int i, int j, int kind) {
        BoardGrid grid{};
        grid[i][j] = kind;
        return grid;
    }
};

TEST_F(TowerEndlessDataTest, TheSupplyGivesTheLargestKindLeftFirst) {
    Own({{1, 3}, {3, 1}});
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray, "[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // The supply is what is owned less what is used: 3 of kind 1 and 1 of kind 3 make 4.
    EXPECT_EQ(endless.GetBaseTowersLeft(), 4);
    std::vector<int> taken;
    // The fifth draw finds nothing and gives -1, which a caller must not place on the board as a
    // kind.
    for (int i = 0; i < 5; ++i) taken.push_back(endless.TakeBaseTower());
    EXPECT_EQ(taken, (std::vector<int>{3, 1, 1, 1, -1}));
    EXPECT_FALSE(endless.HasBaseTowerLeft());
    // Use is counted per kind, each under its own key, so the supply can be worked out again after
    // a restart.
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv1", 0), 3);
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv3", 0), 1);
}

TEST_F(TowerEndlessDataTest, ARestartedTrialPlacesTheLargestOwnedKind) {
    Own({{1, 2}, {4, 1}});
    // Cell 6 counted row by row is row 1, column 2, as 6 = 1 × 4 + 2.
    ScriptRandom({CellDraw(6)});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // Starting afresh puts the largest owned kind on the board and counts it as used. Of the three
    // Zorbits owned two remain, and the use of the other kinds is stored as 0.
    endless.StartBoard(false);
    EXPECT_EQ(*endless.GetBoard(), OneAt(1, 2, 4));
    EXPECT_TRUE(endless.IsBoardUnchanged());
    EXPECT_EQ(endless.Used()[4], 1);
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv4", 0), 1);
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv1", -1), 0);
    EXPECT_EQ(json::parse(Stored("Endless_towerArray")), json::parse("[[0,0,0,0],[0,0,4,0],[0,0,0,0],[0,0,0,0]]"));
    EXPECT_EQ(endless.GetBaseTowersLeft(), 2);
}

TEST_F(TowerEndlessDataTest, AContinuedTrialStartsFromTheFormationAndItsCount) {
    Own({{1, 5}, {2, 2}});
    StoreFormation("[[2,1,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]", {0, 1, 1});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    endless.StartBoard(true);
    EXPECT_EQ((*endless.GetBoard())[0][0], 2);
    EXPECT_EQ((*endless.GetBoard())[0][1], 1);
    // The formation's Zorbits count as used from the start: 7 owned less one of each kind leaves
    // 5. One kind 2 is still free, so it is the next to be given.
    EXPECT_EQ(endless.GetBaseTowersLeft(), 5);
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv2", 0), 1);
    EXPECT_EQ(endless.TakeBaseTower(), 2);
}

TEST_F(TowerEndlessDataTest, UndoGivesBackTheLastSwipeOnce) {
    Own({{1, 4}});
    ScriptRandom({CellDraw(0)});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    endless.StartBoard(false);
    const BoardGrid before = *endless.GetBoard();
    // A swipe: the board moves, the supply gives a Zorbit, the endless mode stores the board.
    ASSERT_EQ(endless.TakeBaseTower(), 1);
    // The Zorbit slides from the first cell to the end of its row, and the one just taken appears
    // in row 2. Undo has to reverse both the board and the supply.
    BoardGrid after = before;
    after[0][0] = 0;
    after[0][3] = 1;
    after[2][2] = 1;
    endless.SetBoard(after);
    EXPECT_FALSE(endless.IsBoardUnchanged());
    EXPECT_EQ(endless.GetBaseTowersLeft(), 2);

    // Of four owned, one is on the starting board and one was taken, leaving 2. Undo returns the
    // taken one to make 3, and sets the stored count back from 2 to 1 and the stored board to the
    // earlier one.
    EXPECT_TRUE(endless.Undo());
    EXPECT_EQ(*endless.GetBoard(), before);
    EXPECT_EQ(endless.GetBaseTowersLeft(), 3);
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv1", 0), 1);
    EXPECT_EQ(BoardArrays::LoadBoardKey(SaveKeys::Endless_towerArray), before);
    // One step is kept. A second undo reports false and must not give back another Zorbit, or the
    // supply could be grown without end.
    EXPECT_FALSE(endless.Undo());
    EXPECT_EQ(endless.GetBaseTowersLeft(), 3);
}

TEST_F(TowerEndlessDataTest, TheReorderSortsRowByRow) {
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray, "[[5,0,1,0],[0,3,0,0],[2,0,0,4],[0,0,1,0]]");
    TowerEndlessData& endless = TowerEndlessData::Instance();
    endless.Reorder();
    // Unlike the chapter board, each row is filled from left to right. The ten empty cells come
    // first, then the six Zorbits in rising order with both 1s kept.
    const BoardGrid sorted = {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 1}, {2, 3, 4, 5}}};
    EXPECT_EQ(*endless.GetBoard(), sorted);
    // The sorted board also becomes the one that changes are measured against, so a reorder does
    // not count as a swipe.
    EXPECT_TRUE(endless.IsBoardUnchanged());
    EXPECT_EQ(BoardArrays::LoadBoardKey(SaveKeys::Endless_towerArray), sorted);
}

TEST_F(TowerEndlessDataTest, ScoresSumTwoToThePowerOfTheKinds) {
    StoreFormation("[[1,1,0,0],[0,0,0,0],[0,0,0,4],[0,0,0,0]]", {0, 2, 0, 0, 1});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // Two Zorbits of kind 1 give 2 each and kind 4 gives 16, together 20. The worth below uses one
    // power less: 1 + 1 + 8 = 10.
    EXPECT_EQ(endless.GetFormationScore(), 20);
    EXPECT_EQ(endless.GetBoardScore(), 0);
    EXPECT_EQ(endless.formationWorth, 1 + 1 + 8);
    // With the key gone the score falls to 0 on the same instance, so it is worked out from the
    // save on each call and not held in memory.
    SaveDataManager::DeleteKey(SaveKeys::Endless_towerArray_BestSave);
    EXPECT_EQ(endless.GetFormationScore(), 0);

    LevelEndlessData& level = LevelEndlessData::Instance();
    StoreFormation("[[3,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]", {0, 0, 0, 1});
    TowerEndlessData::Instance().SetBoard(OneAt(0, 0, 2));
    // Scores are compared, not the number of Zorbits: kind 2 gives 4 against 8 for the stored kind
    // 3, while kind 4 gives 16.
    EXPECT_FALSE(level.IsBoardBetter());
    TowerEndlessData::Instance().SetBoard(OneAt(0, 0, 4));
    EXPECT_TRUE(level.IsBoardBetter());
}

TEST_F(TowerEndlessDataTest, ASaveWithoutAFormationGetsOneKindOneCountedAsTheLargestOwned) {
    Own({{1, 3}, {2, 1}, {5, 2}});
    SaveDataManager::SaveInt("clear_EndlessBaseTowerCount_lv2", 7);
    ScriptRandom({CellDraw(13)});
    // Called only for its effect: creating the instance makes and stores a formation when there is
    // none.
    TowerEndlessData::Instance();
    EXPECT_EQ(json::parse(Stored(SaveKeys::Endless_towerArray_BestSave)), json::parse("[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,1,0,0]]"));
    std::vector<int> counts(21, 0);
    // The board shows a kind 1 in cell 13, row 3, column 1, but the count books one Zorbit of kind
    // 5, the largest owned. Board and count are separate records and need not agree.
    counts[5] = 1;
    EXPECT_EQ(json::parse(Stored(SaveKeys::Endless_BaseTowerCount_BestSave_arr)), json(counts));
    // The stored use of a kind is set back as well, from 7 to 0, so no supply is lost to an
    // earlier trial.
    EXPECT_EQ(SaveDataManager::LoadInt("clear_EndlessBaseTowerCount_lv2", -1), 0);
    EXPECT_EQ(TowerEndlessData::Instance().GetFormationZorbitCount(), 1);
}

TEST_F(TowerEndlessDataTest, AnUnreadableFormationIsMadeAgain) {
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, "[[1,2],[3]]");
    TowerEndlessData::Instance();
    // The damaged text has been replaced in the save, so a formation can be read again. The log
    // names the key it was found under.
    EXPECT_TRUE(TowerEndlessData::LoadFormation());
    EXPECT_TRUE(logs.Contains(std::string(SaveKeys::Endless_towerArray_BestSave.text)));
}

TEST_F(TowerEndlessDataTest, TheFormationCountLeavesOutSlotZero) {
    // Slot 0 holds 9 to make a mistake visible: the right sum is 2 + 3 = 5, not 14.
    StoreFormation("[[1,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]", {9, 2, 3});
    EXPECT_EQ(TowerEndlessData::Instance().GetFormationZorbitCount(), 5);
}

TEST_F(TowerEndlessDataTest, SavingTheFormationStoresBoardCountDamageAndWorth) {
    Own({{1, 2}, {3, 1}});
    ScriptRandom({CellDraw(0)});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // The start places kind 3 in the first cell and counts it as used. The Zorbit taken next is a
    // kind 1, which the test puts in the last cell itself, as taking one does not change the
    // board.
    endless.StartBoard(false);
    ASSERT_EQ(endless.TakeBaseTower(), 1);
    BoardGrid board = *endless.GetBoard();
    board[3][3] = 1;
    endless.SetBoard(board);
    SaveDataManager::SaveInt("TowerEndlessData_isContinue", 1);
    BigInteger raised;
    ScopedConnection c = Bus().AddListener(EventType::UI_UpDpsData, [&](const BigInteger& dps) { raised = dps; });

    endless.SaveFormation();
    // Saving ends the state in which a trial can be continued, so the flag goes from 1 to 0.
    EXPECT_EQ(SaveDataManager::LoadInt("TowerEndlessData_isContinue", -1), 0);
    EXPECT_EQ(TowerEndlessData::LoadFormation(), board);
    std::vector<int> counts(21, 0);
    // What is stored is the use during the trial, one of each kind, and not a count of the cells
    // on the board.
    counts[1] = 1;
    counts[3] = 1;
    EXPECT_EQ(json::parse(Stored(SaveKeys::Endless_BaseTowerCount_BestSave_arr)), json(counts));
    const BigInteger expected = BattleFormular::GetTowerAttack(3) + BattleFormular::GetTowerAttack(1);
    EXPECT_EQ(endless.bestSaveDps, expected);
    EXPECT_EQ(raised, expected);
    // The damage is stored as decimal text because a BigInteger can exceed the range of a stored
    // int.
    EXPECT_EQ(Stored("bestSaveDps"), expected.ToString());
    EXPECT_EQ(endless.formationWorth, 4 + 1);
    ASSERT_NE(AchievementData::Instance().Get(Achieve::UNLOCK_ZORBIT), nullptr);
    // The progress is the largest kind on the board, held as text.
    EXPECT_EQ(AchievementData::Instance().Get(Achieve::UNLOCK_ZORBIT)->progress, "3");
}

TEST_F(TowerEndlessDataTest, TheAtkTechniqueBoostsTheStrongestZorbitsInSinglePrecision) {
    // Upgrades make the attacks large enough for the percentage to show in every digit.
    SaveDataManager::SaveString("towerUid2Level", R"({"1":30,"6":20,"9":5})");
    // Kinds 9 and 6 stand twice each, so a boost given to a whole kind differs from one given to a
    // single Zorbit.
    StoreFormation("[[9,0,6,0],[0,9,0,0],[0,0,0,0],[1,0,0,6]]", {0, 1, 0, 0, 0, 0, 2, 0, 0, 2});
    const std::int64_t a9 = BattleFormular::GetTowerAttack(9);
    const std::int64_t a6 = BattleFormular::GetTowerAttack(6);
    const std::int64_t a1 = BattleFormular::GetTowerAttack(1);
    // With a small attack, 105 and 106 percent could give the same whole number after the
    // division, and the level 2 case would prove nothing.
    ASSERT_GT(a9, 100000);

    struct Case {
        int level;
        std::int64_t expected;
    };
    // Level 1: 3 % for the strongest one. Level 2: 6 %, but 1.06 × 100 in single precision is
    // just below 106, so the bonus is 5 %. Level 5: 15 % for the strongest two.
    const std::vector<Case> cases = {
        {0, 2 * a9 + 2 * a6 + a1},
        {1, a9 * 103 / 100 + a9 + 2 * a6 + a1},
        {2, a9 * 105 / 100 + a9 + 2 * a6 + a1},
        {5, 2 * (a9 * 115 / 100) + 2 * a6 + a1},
    };
    for (const Case& c : cases) {
        // Level 0 is tested without learning anything. The others are learned first, and the
        // damage is then recomputed explicitly, since this test looks at the result and not at the
        // events.
        if (c.level > 0) LearnTechnique(TechniqueType::Atk, c.level);
        TowerEndlessData::Instance().RecalcAttack();
        EXPECT_EQ(TowerEndlessData::Instance().bestSaveDps, BigInteger(c.expected)) << "Atk level " << c.level;
    }
    // Confirms that 5 and 6 percent really differ for this attack, so the level 2 case can tell
    // the single-precision result from the exact one.
    EXPECT_NE(a9 * 105 / 100, a9 * 106 / 100);
}

TEST_F(TowerEndlessDataTest, OwnedAndUsedZorbitsOfTheFormationCompare) {
    Own({{1, 2}, {2, 1}});
    StoreFormation("[[1,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]", {0, 2, 1});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // Owned and counted match for each kind, so nothing is spare and nothing is lacking.
    EXPECT_FALSE(endless.HasUnusedZorbits());
    EXPECT_TRUE(endless.IsFormationAffordable());
    PlayerData::Instance().SetPopulation(3, 2);
    EXPECT_TRUE(endless.HasUnusedZorbits());
    // Now 1 of kind 1 and 3 of kind 2 are owned, 4 against the 3 needed. It is still not enough,
    // as the formation needs two of kind 1: the comparison is made per kind, not by the total.
    PlayerData::Instance().SetPopulation(1, 1);
    EXPECT_FALSE(endless.IsFormationAffordable());
}

TEST_F(TowerEndlessDataTest, TheBaseTowerLevelOnlyRises) {
    StoreFormation("[[1,0,0,0],[0,0,0,0],[0,0,0,6],[0,0,0,0]]", {0, 1});
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // The look-up itself raises the stored level to the largest kind of the formation, here 6.
    // With a weaker formation later, the stored 6 wins over the 2 on the board.
    EXPECT_EQ(endless.GetBaseTowerLevel(), 6);
    EXPECT_EQ(SaveDataManager::LoadInt("BaseTowerLv", 0), 6);
    StoreFormation("[[2,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]", {0, 1});
    EXPECT_EQ(TowerEndlessData::Instance().GetBaseTowerLevel(), 6);
}

TEST_F(TowerEndlessDataTest, HandbookDotsMarkTheKindsBelowTheLargestPastTheStoredLevel) {
    SaveDataManager::SaveInt("BaseTowerLv", 3);
    SaveDataManager::SaveString(SaveKeys::Endless_towerArray, "[[6,0,0,0],[0,2,0,0],[0,0,0,0],[0,0,0,0]]");
    PlayerData& player = PlayerData::Instance();
    player.SetRedDot("HandbookItem_2");
    // Setting and removing the dot leaves an entry at 0, which means it has been seen. Such a kind
    // must not get its dot again, unlike a kind with no entry.
    PlayerData::Instance().DecRedDot("HandbookItem_2");  // present at 0: left alone
    TowerEndlessData& endless = TowerEndlessData::Instance();
    EXPECT_TRUE(endless.MarkHandbookDots());
    // The largest kind, 6, is past the stored level 3, so the kinds below it are marked. That
    // includes 1 and 3, which are not above the stored level themselves.
    for (int kind : {1, 3, 4, 5}) EXPECT_EQ(player.GetRedDot("HandbookItem_" + std::to_string(kind)), 1) << kind;
    EXPECT_EQ(player.GetRedDot("HandbookItem_2"), 0);
    EXPECT_EQ(player.GetRedDot("HandbookItem_6"), 0) << "the largest kind itself gets none";
    EXPECT_FALSE(endless.MarkHandbookDots()) << "every dot is set";

    SaveDataManager::SaveInt("BaseTowerLv", 6);
    EXPECT_FALSE(endless.MarkHandbookDots());
}

TEST_F(TowerEndlessDataTest, ClearDropsTheRunningBoard) {
    TowerEndlessData& endless = TowerEndlessData::Instance();
    endless.StartBoard(false);
    // Written by hand so that its removal can be checked; the best formation has to stay in place.
    SaveDataManager::SaveInt("Endless_BaseTowerCount", 3);
    endless.Clear();
    EXPECT_FALSE(endless.GetBoard());
    EXPECT_FALSE(SaveDataManager::HasKey("Endless_towerArray"));
    EXPECT_FALSE(SaveDataManager::HasKey("Endless_BaseTowerCount"));
    EXPECT_TRUE(SaveDataManager::HasKey(SaveKeys::Endless_towerArray_BestSave));
}

// ------------------------------------------------------------------ stars

TEST_F(TowerEndlessDataTest, AFreshSaveStoresStarZeroAndTheFirstChanceOfEveryKind) {
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // Creating the instance is enough to store the record: 20 kinds at star 0, each with 100 as
    // its first chance.
    const json stored = json::parse(Stored("TowerStarLevel"));
    EXPECT_EQ(stored["LevelData"]["data"], json(std::vector<int>(20, 0)));
    EXPECT_EQ(stored["SuccessRateData"]["data"], json(std::vector<int>(20, 100)));
    // Kind 1 has ten star rows. Rows 0 and 11 lie outside and give zeros, while a kind that has no
    // rows at all throws.
    EXPECT_EQ(endless.GetStarCount(1), 10);
    EXPECT_EQ(endless.GetStarData(1, 2).attackBonus, 20);
    EXPECT_TRUE(IsZeroRow(endless.GetStarData(1, 11))) << "past the last row: zeros";
    EXPECT_TRUE(IsZeroRow(endless.GetStarData(1, 0)));
    EXPECT_THROW(endless.GetStarCount(21), TableKeyNotFound);

    // With a chance of 100 the highest roll still succeeds.
    PlayerData::Instance().AddBreakStone(endless.GetStarData(1, 1).stoneCost);
    // A roll of 1.0 is the worst possible, and it still has to succeed when the chance is 100.
    ScriptRandom({1.0});
    bool success = false;
    EXPECT_TRUE(endless.TryBreakthrough(1, success));
    EXPECT_TRUE(success);
    EXPECT_EQ(endless.GetStarLevel(1), 1);
    EXPECT_EQ(endless.GetSuccessRate(1), 80) << "the star-2 row's first chance";
    EXPECT_EQ(PlayerData::Instance().BreakStone, 0);
}

TEST_F(TowerEndlessDataTest, FailuresRaiseTheChanceUpToOneHundred) {
    StoreStar(1, 2, 60);
    TowerEndlessData& endless = TowerEndlessData::Instance();
    PlayerData::Instance().AddBreakStone(100000);
    // One scripted value serves all four tries of this test. As 99 is above each of the chances,
    // every try fails.
    ScriptRandom({0.99});
    std::vector<int> chances;
    bool success = true;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(endless.TryBreakthrough(1, success));
        EXPECT_FALSE(success);
        chances.push_back(endless.GetSuccessRate(1));
    }
    // Each failure adds 5 and leaves the star level at 2, so a later try is more likely to
    // succeed.
    EXPECT_EQ(chances, (std::vector<int>{65, 70, 75}));
    EXPECT_EQ(endless.GetStarLevel(1), 2);

    // 98 + 5 would be 103; the chance is capped at 100 in memory and in the save.
    StoreStar(1, 2, 98);
    ASSERT_TRUE(TowerEndlessData::Instance().TryBreakthrough(1, success));
    EXPECT_EQ(TowerEndlessData::Instance().GetSuccessRate(1), 100);
    EXPECT_EQ(json::parse(Stored("TowerStarLevel"))["SuccessRateData"]["data"][0], 100);
}

TEST_F(TowerEndlessDataTest, ARollEqualToTheChanceSucceedsAndTheNextTryShowsTheFollowingRow) {
    StoreStar(1, 1, 60);
    TowerEndlessData& endless = TowerEndlessData::Instance();
    // The price is taken from the row of the star to be reached, star 2 for a kind at star 1.
    const int cost = endless.GetStarData(1, 2).stoneCost;
    PlayerData::Instance().AddBreakStone(cost);
    // 0.6 meets a chance of 60 exactly, so the limit itself belongs to success. The chance then
    // comes from the star 3 row, and nothing gained by earlier failures is carried over.
    ScriptRandom({0.6});
    bool success = false;
    ASSERT_TRUE(endless.TryBreakthrough(1, success));
    EXPECT_TRUE(success);
    EXPECT_EQ(endless.GetStarLevel(1), 2);
    EXPECT_EQ(endless.GetSuccessRate(1), endless.GetStarData(1, 3).successRate);
    EXPECT_EQ(PlayerData::Instance().BreakStone, 0) << "stones exactly the cost";
}

TEST_F(TowerEndlessDataTest, NoAttemptWithoutStonesOrPastTheHighestStar) {
    TowerEndlessData& endless = TowerEndlessData::Instance();
    PlayerData::Instance().AddBreakStone(endless.GetStarData(2, 1).stoneCost - 1);
    const std::string before = Stored("TowerStarLevel");
    // Starts as true to show that a refused attempt also sets it to false. The return value tells
    // whether a try was made, `success` how it ended.
    bool success = true;
    EXPECT_FALSE(endless.TryBreakthrough(2, success));
    EXPECT_FALSE(success);
    EXPECT_EQ(PlayerData::Instance().BreakStone, endless.GetStarData(2, 1).stoneCost - 1);
    EXPECT_EQ(Stored("TowerStarLevel"), before);

    // Star 10 is the last, and the row after it is all zeros with a price of 0. The stones alone
    // would not stop this attempt, so the star count has to be checked as well.
    StoreStar(2, 10, 0);
    PlayerData::Instance().AddBreakStone(1'000'000);
    EXPECT_FALSE(TowerEndlessData::Instance().TryBreakthrough(2, success));
}

TEST_F(TowerEndlessDataTest, AStarRecordOfFewerKindsGainsTheNewKinds) {
    // The record covers kinds 1 to 3 only. Loading appends the missing 17 with star 0 and a chance
    // of 100 and keeps what was stored for the others; without that, look-ups for kind 20 would
    // run past the end of the lists.
    StoreStar(3, 4, 33, 3);
    TowerEndlessData& endless = TowerEndlessData::Instance();
    EXPECT_EQ(endless.GetStar().Count(), 20);
    EXPECT_EQ(endless.GetStarLevel(3), 4);
    EXPECT_EQ(endless.GetSuccessRate(3), 33);
    EXPECT_EQ(endless.GetStarLevel(20), 0);
    EXPECT_EQ(endless.GetSuccessRate(20), 100);
    EXPECT_GT(BattleFormular::GetTowerAttack(20), 0);
}

TEST_F(TowerEndlessDataTest, AnUnreadableStarRecordStartsOverWithoutOverwritingIt) {
    SaveDataManager::SaveString("TowerStarLevel", "{\"LevelData\":{}}");
    TowerEndlessData& endless = TowerEndlessData::Instance();
    EXPECT_EQ(endless.GetStar().Count(), 20);
    EXPECT_EQ(endless.GetStarLevel(1), 0);
    EXPECT_TRUE(logs.Contains("TowerStarLevel"));
    // The fresh record exists in memory only. Unlike a damaged formation, which is replaced at
    // once, the stored text stays as it was after loading.
    EXPECT_EQ(Stored("TowerStarLevel"), "{\"LevelData\":{}}");
}

}  // namespace
