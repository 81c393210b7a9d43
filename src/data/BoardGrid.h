// The 4×4 board of a battle mode and the per-cell grids that travel with its Zorbits, with the
// JSON forms the board records store: nested arrays, outer index i, an absent grid as null.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

constexpr int kBoardSize = 4;

template <class T>
using Grid4 = std::array<std::array<T, kBoardSize>, kBoardSize>;

// Kinds, 0 = empty. Also the shape of the artifact and attack-level grids (stack counts).
using BoardGrid = Grid4<int>;
// Skill ids carried by the Zorbit of each cell; none where a cell carries no list.
using BuffGrid = Grid4<std::optional<std::vector<int>>>;

// The ranked board's damage-bonus grid is stored by EncryptedData (DpsAddGrid).

// One cell of a board taken for a reorder: its kind and where it stood. Ordered by kind only.
struct CellEntry {
    int level = 0;
    int i = 0;
    int j = 0;
    friend bool operator<(const CellEntry& a, const CellEntry& b) { return a.level < b.level; }
};

namespace BoardGrids {

// The sum over the non-empty cells of 2 to the power of the kind (the score of a board).
std::int64_t PowerScore(const BoardGrid& grid);
// The largest kind on the grid, 0 when empty.
int LargestKind(const BoardGrid& grid);

// The 16 cells, row by row, sorted by kind ascending (cells of equal kind keep their order).
std::vector<CellEntry> SortedCells(const BoardGrid& grid);

// JSON text of a grid ("null" when absent), as the JSON writer writes it.
std::string ToJson(const std::optional<BoardGrid>& grid);
std::string ToJson(const std::optional<BuffGrid>& grid);

// The grid of a stored text; the text "null" gives none. Anything that is not 4 rows of 4
// cells of the right kind throws std::invalid_argument naming what was wrong.
std::optional<BoardGrid> ParseBoard(const std::string& text);
std::optional<BuffGrid> ParseBuffGrid(const std::string& text);

}  // namespace BoardGrids
