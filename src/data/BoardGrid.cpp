// JSON forms of the board grids.
#include "data/BoardGrid.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace BoardGrids {
namespace {

using nlohmann::json;

json CellJson(int cell) { return cell; }
// An absent list becomes null and an empty list becomes [], so the two stay distinct when read
// back.
json CellJson(const std::optional<std::vector<int>>& cell) { return cell ? json(*cell) : json(nullptr); }

void ReadCell(const json& j, int& cell) {
    // Checked first because get<int> also converts floating-point numbers, so 2.7 would quietly
    // become 2.
    if (!j.is_number_integer()) throw std::invalid_argument("grid cell is not an integer: " + j.dump());
    cell = j.get<int>();
}
void ReadCell(const json& j, std::optional<std::vector<int>>& cell) {
    if (j.is_null()) {
        cell.reset();
        return;
    }
    if (!j.is_array()) throw std::invalid_argument("grid cell is neither a list nor null: " + j.dump());
    std::vector<int> ids;
    for (const json& id : j) {
        if (!id.is_number_integer()) throw std::invalid_argument("grid cell list holds a non-integer: " + j.dump());
        ids.push_back(id.get<int>());
    }
    // Assigned only once the whole list has been read, so a bad id throws without leaving half a
    // list in the cell.
    cell = std::move(ids);
}

template <class T>
std::string Write(const std::optional<Grid4<T>>& grid) {
    if (!grid) return "null";
    json rows = json::array();
    for (const auto& row : *grid) {
        json cells = json::array();
        for (const auto& cell : row) cells.push_back(CellJson(cell));
        rows.push_back(std::move(cells));
    }
    return rows.dump();
}

// T selects the ReadCell overload, for a number or an optional list; the checks on rows and
// columns are shared.
template <class T>
std::optional<Grid4<T>> Read(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Rethrown as std::invalid_argument so that callers catch one type for bad syntax and bad
        // shape alike.
        throw std::invalid_argument(std::string("grid is not JSON: ") + e.what());
    }
    // Tested before the shape, since null is what Write stores for an absent grid and it would
    // fail the array test.
    if (j.is_null()) return std::nullopt;
    if (!j.is_array() || j.size() != kBoardSize) throw std::invalid_argument("grid is not 4 rows: " + text);
    Grid4<T> grid{};
    for (int i = 0; i < kBoardSize; ++i) {
        const json& row = j[static_cast<std::size_t>(i)];
        if (!row.is_array() || row.size() != kBoardSize)
            throw std::invalid_argument("grid row " + std::to_string(i) + " is not 4 cells: " + text);
        for (int c = 0; c < kBoardSize; ++c) ReadCell(row[static_cast<std::size_t>(c)], grid[i][c]);
    }
    return grid;
}

}  // namespace

// Kinds 1, 1 and 3 give 2 + 2 + 8 = 12. Kinds from 63 up are skipped because 2 to the power 63
// does not fit a signed 64-bit integer.
std::int64_t PowerScore(const BoardGrid& grid) {
    std::int64_t total = 0;
    for (const auto& row : grid)
        for (int kind : row)
            if (kind > 0 && kind < 63) total += std::int64_t{1} << kind;
    return total;
}

int LargestKind(const BoardGrid& grid) {
    int largest = 0;
    for (const auto& row : grid)
        for (int kind : row)
            if (kind > largest) largest = kind;
    return largest;
}

// Empty cells, kind 0, come ahead of the filled ones. The comparison ignores the position, so it
// takes a stable sort to keep two cells of kind 2 at (0,0) and (0,2) in that order.
std::vector<CellEntry> SortedCells(const BoardGrid& grid) {
    std::vector<CellEntry> cells;
    cells.reserve(kBoardSize * kBoardSize);
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j) cells.push_back({grid[i][j], i, j});
    std::stable_sort(cells.begin(), cells.end());
    return cells;
}

std::string ToJson(const std::optional<BoardGrid>& grid) { return Write(grid); }
std::string ToJson(const std::optional<BuffGrid>& grid) { return Write(grid); }

std::optional<BoardGrid> ParseBoard(const std::string& text) { return Read<int>(text); }
std::optional<BuffGrid> ParseBuffGrid(const std::string& text) { return Read<std::optional<std::vector<int>>>(text); }

}  // namespace BoardGrids
