// The merge board's rules without the engine: the line merge, the four swipes, the can-move
// test and spawning on a board of levels alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/CombineManager.h"
#include "engine/runtime/Random.h"

namespace {

using Action = CombineManager::Actiontype;
using Line = std::array<int, 4>;

// One action as the test lists it. MergeLine keeps its actions by source slot, so the slot number
// is written out here as a field of its own.
struct Expected {
    int source;
    Action type;
    int target;
    int newLevel;
};

struct MergeCase {
    std::string name;
    Line input;
    Line merged;
    std::vector<Expected> actions;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeLineTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeLineTest, MergesTowardIndexZero) {
    const MergeCase& c = GetParam();
    const CombineManager::LineMergeResult result = CombineManager::MergeLine(c.input);
    EXPECT_EQ(result.line, c.merged);
    std::vector<Expected> actual;
    // Slots without an action are skipped and the rest are gathered by rising source slot, so a
    // case has to list its actions in that order. A tile that stays where it is has no entry.
    for (int i = 0; i < 4; ++i)
        if (const auto& a = result.actions[i]) actual.push_back({i, a->type, a->targetSlot, a->newLevel});
    // The sizes have to match before the loop, which indexes the expected actions by the actual
    // count.
    ASSERT_EQ(actual.size(), c.actions.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].source, c.actions[i].source) << "action " << i;
        EXPECT_EQ(actual[i].type, c.actions[i].type) << "action " << i;
        EXPECT_EQ(actual[i].target, c.actions[i].target) << "action " << i;
        EXPECT_EQ(actual[i].newLevel, c.actions[i].newLevel) << "action " << i;
    }
}

// The cap is read from the game so that the two cases at the limit follow it; its number is pinned
// by MergeCapTest.
const int R = CombineManager::MergeCap();

// In {2, 2, 2, 2} slot 0 gets MoveDestroy to slot 0 although it is there already, and slot 1 gets
// MoveDestroyCreate to slot 0 with the new level 3; slots 2 and 3 do the same at slot 1. Only
// MoveDestroyCreate carries a level, the others have 0. In {0, 2, 0, 2} the tile of slot 1 would
// be a plain Move on its own, but the partner from slot 3 turns it into a MoveDestroy.
INSTANTIATE_TEST_SUITE_P(
    Lines, MergeLineTest,
    ::testing::Values(
        MergeCase{"FourEqualMakeTwoPairs", {2, 2, 2, 2}, {3, 3, 0, 0},
                  {{0, Action::MoveDestroy, 0, 0}, {1, Action::MoveDestroyCreate, 0, 3}, {2, Action::MoveDestroy, 1, 0},
                   {3, Action::MoveDestroyCreate, 1, 3}}},
        MergeCase{"ThreeEqualMergeTheFirstTwo", {4, 4, 4, 0}, {5, 4, 0, 0},
                  {{0, Action::MoveDestroy, 0, 0}, {1, Action::MoveDestroyCreate, 0, 5}, {2, Action::Move, 1, 0}}},
        MergeCase{"AMergedTileNeverMergesAgain", {1, 1, 2, 2}, {2, 3, 0, 0},
                  {{0, Action::MoveDestroy, 0, 0}, {1, Action::MoveDestroyCreate, 0, 2}, {2, Action::MoveDestroy, 1, 0},
                   {3, Action::MoveDestroyCreate, 1, 3}}},
        MergeCase{"ResultBesideAnEqualTileStaysApart", {5, 4, 4, 0}, {5, 5, 0, 0},
                  {{1, Action::MoveDestroy, 1, 0}, {2, Action::MoveDestroyCreate, 1, 5}}},
        MergeCase{"GapsCloseAndAMoveBecomesAPartner", {0, 2, 0, 2}, {3, 0, 0, 0},
                  {{1, Action::MoveDestroy, 0, 0}, {3, Action::MoveDestroyCreate, 0, 3}}},
        MergeCase{"PairAcrossAGapThenAMove", {2, 0, 2, 2}, {3, 2, 0, 0},
                  {{0, Action::MoveDestroy, 0, 0}, {2, Action::MoveDestroyCreate, 0, 3}, {3, Action::Move, 1, 0}}},
        MergeCase{"LoneTileSlides", {0, 0, 0, 2}, {2, 0, 0, 0}, {{3, Action::Move, 0, 0}}},
        MergeCase{"AlternatingLevelsStay", {2, 4, 2, 4}, {2, 4, 2, 4}, {}},
        MergeCase{"EmptyLineStays", {0, 0, 0, 0}, {0, 0, 0, 0}, {}},
        MergeCase{"TheHighestLevelNeverMerges", {R, R, 0, 0}, {R, R, 0, 0}, {}},
        MergeCase{"TheLevelBelowTheCapMergesIntoIt", {R - 1, R - 1, 0, 0}, {R, 0, 0, 0},
                  {{0, Action::MoveDestroy, 0, 0}, {1, Action::MoveDestroyCreate, 0, R}}}),
    [](const auto& info) { return info.param.name; });

TEST(MergeCapTest, IsTheNumberOfZorbitKinds) { EXPECT_EQ(CombineManager::MergeCap(), 20); }

// Rows are stored from the top in the order given, and a row written as {} is all empty. Callers
// pass four rows, one for each row of the grid.
BoardGrid Board(std::initializer_list<std::array<int, 4>> rows) {
    BoardGrid grid{};
    int r = 0;
    for (const auto& row : rows) grid[r++] = row;
    return grid;
}

// Row 0, {2, 2, 0, 4}, becomes {3, 4, 0, 0} toward the start and {0, 0, 3, 4} toward the end.
// Column 0 reads 2, 0, 1, 0 from the top: nothing merges, so it only packs to 2, 1 at one edge or
// the other.
TEST(SwipeTest, EachDirectionSlidesEveryLineTowardItsEdge) {
    const BoardGrid start = Board({{2, 2, 0, 4}, {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 3, 0, 3}});
    struct Case {
        bool (CombineManager::*swipe)();
        BoardGrid expected;
    };
    const Case cases[] = {
        {&CombineManager::SlideRowsToStart, Board({{3, 4, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}})},
        {&CombineManager::SlideRowsToEnd, Board({{0, 0, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 2}, {0, 0, 0, 4}})},
        {&CombineManager::SlideColumnsToStart, Board({{2, 2, 1, 4}, {1, 3, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}})},
        {&CombineManager::SlideColumnsToEnd, Board({{0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 4}, {1, 3, 1, 3}})},
    };
    for (const Case& c : cases) {
        // A swipe changes levelGrid in place, so each direction gets a board of its own made from
        // the same start.
        auto board = CombineManager::LogicOnly(start);
        EXPECT_TRUE(((*board).*c.swipe)());
        EXPECT_EQ(board->levelGrid, c.expected);
    }
}

// Seen from the right edge the row is 4, 0, 2, 2: the 4 keeps the edge and the pair becomes a 3
// beside it, in column 2.
TEST(SwipeTest, RowZeroSwipedRightMergesIntoColumnTwo) {
    auto board = CombineManager::LogicOnly(Board({{2, 2, 0, 4}, {}, {}, {}}));
    EXPECT_TRUE(board->SlideRowsToEnd());
    EXPECT_EQ(board->levelGrid[0], (std::array<int, 4>{0, 0, 3, 4}));
}

TEST(SwipeTest, PackedLinesWithoutEqualNeighboursDoNotMove) {
    const BoardGrid packed = Board({{1, 2, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}});
    auto board = CombineManager::LogicOnly(packed);
    // The result tells whether anything moved. Rows already packed to the left with no equal pair,
    // the empty one included, give false.
    EXPECT_FALSE(board->SlideRowsToStart());
    EXPECT_EQ(board->levelGrid, packed);
}

TEST(CanMoveTest, AFullBoardIsStuckOnlyWithoutEqualNeighbours) {
    // In this chequered board no cell equals the one beside, above or below it.
    const BoardGrid stuck = Board({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}});
    EXPECT_FALSE(CombineManager::LogicOnly(stuck)->CanMove());

    BoardGrid pair = stuck;
    pair[3][3] = 2;  // beside the 2 above it
    EXPECT_TRUE(CombineManager::LogicOnly(pair)->CanMove());

    BoardGrid hole = stuck;
    // The hole creates no equal pair, so the empty cell alone has to be enough for a move.
    hole[1][2] = 0;
    EXPECT_TRUE(CombineManager::LogicOnly(hole)->CanMove());
}

// The pair in row 0 would merge in a real swipe, so a CanMove that tried its moves on the board
// itself would show here.
TEST(CanMoveTest, ChangesNothing) {
    const BoardGrid grid = Board({{1, 1, 0, 0}, {}, {}, {}});
    auto board = CombineManager::LogicOnly(grid);
    EXPECT_TRUE(board->CanMove());
    EXPECT_EQ(board->levelGrid, grid);
}

// The two R tiles are equal neighbours, yet a tile at the cap cannot merge, so a full board with
// only this pair has no move left.
TEST(CanMoveTest, TwoHighestLevelsSideBySideAreStuck) {
    BoardGrid grid = Board({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, R, R}});
    EXPECT_FALSE(CombineManager::LogicOnly(grid)->CanMove());
}

// The random source is shared by the whole program. It is seeded before each test and cleared
// after it, so the fixed source set by one test cannot reach the next.
class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(7); }
    void TearDown() override { engine::Random::SetSource(nullptr); }
};

TEST_F(SpawnTest, TheOnlyEmptyCellAlwaysGetsTheNewZorbit) {
    // The generator is not seeded again between rounds, so the five draws go on through its
    // sequence while the board starts afresh each time.
    for (int draw = 0; draw < 5; ++draw) {
        BoardGrid grid = Board({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 0, 2}, {2, 1, 2, 1}});
        auto board = CombineManager::LogicOnly(grid);
        board->SpawnRandom(3, false);
        grid[2][2] = 3;
        EXPECT_EQ(board->levelGrid, grid);
    }
}

TEST_F(SpawnTest, AFullBoardTakesNoSpawn) {
    const BoardGrid full = Board({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}});
    auto board = CombineManager::LogicOnly(full);
    board->SpawnRandom(1, true);
    EXPECT_EQ(board->levelGrid, full);
}

TEST_F(SpawnTest, TheCellIsDrawnUniformlyAmongTheEmptyOnesInRowOrder) {
    // The draw index picks the k-th empty cell counted row by row.
    engine::Random::SetSource([] { return 2.5 / 3.0; });  // index 2 of 3
    // The empty cells in row order are [0][1], [2][0] and [3][3]. The fixed source times 3 gives
    // 2.5, which is cut to index 2, the last of them.
    auto board = CombineManager::LogicOnly(Board({{1, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}}));
    board->SpawnRandom(5, false);
    EXPECT_EQ(board->levelGrid[3][3], 5);
    EXPECT_EQ(board->levelGrid[0][1], 0);
    EXPECT_EQ(board->levelGrid[2][0], 0);
}

}  // namespace
