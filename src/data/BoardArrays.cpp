// BoardArrays: a mode's board and per-cell grids in the save store.
#include "data/BoardArrays.h"

#include <exception>
#include <stdexcept>

#include "data/SaveDataManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tables/ConstUnitLevel.h"

namespace {

// Shared by the three loaders; the parser decides the grid type. An absent key gives an empty
// optional silently, while a parser that throws is logged and gives the same, so one unreadable
// grid does not stop the others from loading.
template <class Parse>
auto LoadKey(const SaveKeys::StringKey& key, Parse parse) -> decltype(parse(std::string())) {
    if (!SaveDataManager::HasKey(key)) return std::nullopt;
    const std::string text = SaveDataManager::LoadString(key, "");
    try {
        return parse(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("stored \"") + std::string(key.text) + "\" cannot be read, the grid is left empty: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

// The board goes through the loader that also checks the range of its kinds; the artifact and
// attack-level grids are just parsed.
BoardArrays::BoardArrays(const Keys& k) : keys(k) {
    board = LoadKindsKey(keys.board);
    buffs = LoadBuffKey(keys.buff);
    artifacts = LoadBoardKey(keys.artifact);
    atkLevels = LoadBoardKey(keys.atkLevel);
}

std::optional<BoardGrid> BoardArrays::LoadBoardKey(const SaveKeys::StringKey& key) { return LoadKey(key, BoardGrids::ParseBoard); }
// The range check runs inside the parser passed to LoadKey, so its exception is caught there: a
// single kind outside 0 to MaxUnitLevel() - 1 leaves the whole board empty.
std::optional<BoardGrid> BoardArrays::LoadKindsKey(const SaveKeys::StringKey& key) {
    return LoadKey(key, [](const std::string& text) {
        std::optional<BoardGrid> grid = BoardGrids::ParseBoard(text);
        if (grid)
            for (const auto& row : *grid)
                for (int kind : row)
                    if (kind < 0 || kind >= Const::MaxUnitLevel())
                        throw std::invalid_argument("no Zorbit kind " + std::to_string(kind) + " in " + text);
        return grid;
    });
}

std::optional<BuffGrid> BoardArrays::LoadBuffKey(const SaveKeys::StringKey& key) { return LoadKey(key, BoardGrids::ParseBuffGrid); }

// Replaces all three per-cell grids in memory and in the store, including those passed as empty.
// The board itself is not written; SaveBoard does that.
void BoardArrays::SaveArrays(std::optional<BuffGrid> buff, std::optional<BoardGrid> artifact,
                             std::optional<BoardGrid> atkLevel) {
    buffs = std::move(buff);
    artifacts = std::move(artifact);
    atkLevels = std::move(atkLevel);
    SaveDataManager::SaveString(keys.buff, BoardGrids::ToJson(buffs));
    SaveDataManager::SaveString(keys.artifact, BoardGrids::ToJson(artifacts));
    SaveDataManager::SaveString(keys.atkLevel, BoardGrids::ToJson(atkLevels));
}

void BoardArrays::SaveBoard() const { SaveDataManager::SaveString(keys.board, BoardGrids::ToJson(board)); }

void BoardArrays::StoreFloored(const BoardGrid& grid, int floor) {
    board = RaisedTo(grid, floor);
    SaveBoard();
}

// Lays the sorted cells along a snake: row 0 from right to left, row 1 from left to right, and so
// on, so neighbours in the sorted order stay neighbours on the board where a row turns. Buffs and
// artifacts travel with their cell.
void BoardArrays::SnakeReorder() {
    if (!board) return;
    const std::vector<CellEntry> sorted = BoardGrids::SortedCells(*board);
    BuffGrid newBuffs{};
    BoardGrid newArtifacts{};
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            const CellEntry& e = sorted[static_cast<std::size_t>(i * kBoardSize + j)];
            // The first entry lands in the last column of row 0; the last entry of that row and
            // the first of row 1 both land in column 0.
            const int t = (i % 2 == 1) ? j : kBoardSize - 1 - j;
            (*board)[i][t] = e.level;
            // Read from the cell's old position e.i, e.j, hence the separate grid: writing in
            // place would overwrite values that later entries still need.
            if (buffs) newBuffs[i][t] = (*buffs)[e.i][e.j];
            if (artifacts) newArtifacts[i][t] = (*artifacts)[e.i][e.j];
        }
    }
    // A grid that was absent before is present from here on, filled with default values.
    buffs = std::move(newBuffs);
    artifacts = newArtifacts;
    SaveBoard();
    SaveDataManager::SaveString(keys.buff, BoardGrids::ToJson(buffs));
    SaveDataManager::SaveString(keys.artifact, BoardGrids::ToJson(artifacts));
}

// Works on a copy and leaves cells of 0 or less alone: with floor 3, the cells 0, 1, 2, 5 become
// 0, 3, 3, 5.
BoardGrid BoardArrays::RaisedTo(const BoardGrid& grid, int floor) {
    BoardGrid raised = grid;
    for (auto& row : raised)
        for (int& cell : row)
            if (cell > 0 && cell < floor) cell = floor;
    return raised;
}

BoardGrid BoardArrays::WithOneAtRandom(int kind) {
    BoardGrid grid{};
    const int r = engine::Random::Range(0, kBoardSize * kBoardSize);
    // One draw picks the cell: the quotient is the row and the remainder the column, so r =
    // kBoardSize means row 1, column 0. The other cells stay 0.
    grid[r / kBoardSize][r % kBoardSize] = kind;
    return grid;
}
