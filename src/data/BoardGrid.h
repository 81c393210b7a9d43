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

// One damage addition carried by a Zorbit of the ranked endless trial: a flat attack addition
// and the skill that made it.
struct RankDpsAddData {
    std::int64_t addValue = 0;
    std::int32_t skillId = 0;
    friend bool operator==(const RankDpsAddData&, const RankDpsAddData&) = default;
};
// The name the stored collections give the same record.
using Encrypted_RankDpsAddData = RankDpsAddData;
using DpsAddGrid = Grid4<std::optional<std::vector<RankDpsAddData>>>;

namespace BoardGrids {

// A copy of every cell; the sum over the non-empty cells of 2 to the power of the kind.
std::int64_t PowerScore(const BoardGrid& grid);
// The largest kind on the grid, 0 when empty.
int LargestKind(const BoardGrid& grid);

// JSON text of a grid ("null" when absent), as the JSON writer writes it.
std::string ToJson(const std::optional<BoardGrid>& grid);
std::string ToJson(const std::optional<BuffGrid>& grid);

// The grid of a stored text; the text "null" gives none. Anything that is not 4 rows of 4
// cells of the right kind throws std::invalid_argument naming what was wrong.
std::optional<BoardGrid> ParseBoard(const std::string& text);
std::optional<BuffGrid> ParseBuffGrid(const std::string& text);

}  // namespace BoardGrids
