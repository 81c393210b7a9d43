// RankDpsAdds: the damage additions in their stored form.
#include "battle/RankDpsAdds.h"

namespace RankDpsAdds {

// Copies damage additions between the battle's records and their stored form, where addValue goes
// to value and skillId to count. The list overloads do the copying, the optional overloads call
// them, and the grid overloads call the optional ones cell by cell. Entries keep their order and
// number. Records are filled by position, so the field order of both structs matters.
std::vector<Encrypted_RankDpsAddData> ToStored(const std::vector<RankDpsAddData>& adds) {
    std::vector<Encrypted_RankDpsAddData> stored;
    stored.reserve(adds.size());
    for (const RankDpsAddData& add : adds) stored.push_back({add.addValue, add.skillId});
    return stored;
}

std::optional<std::vector<Encrypted_RankDpsAddData>> ToStored(const std::optional<std::vector<RankDpsAddData>>& adds) {
    // A missing list stays missing and an empty list stays empty, so the two can still be told
    // apart after conversion.
    if (!adds) return std::nullopt;
    return ToStored(*adds);
}

std::vector<RankDpsAddData> FromStored(const std::vector<Encrypted_RankDpsAddData>& adds) {
    std::vector<RankDpsAddData> records;
    records.reserve(adds.size());
    for (const Encrypted_RankDpsAddData& add : adds) records.push_back({add.value, add.count});
    return records;
}

std::optional<std::vector<RankDpsAddData>> FromStored(const std::optional<std::vector<Encrypted_RankDpsAddData>>& adds) {
    if (!adds) return std::nullopt;
    return FromStored(*adds);
}

Grid4<std::optional<std::vector<RankDpsAddData>>> FromStored(const DpsAddGrid& grid) {
    Grid4<std::optional<std::vector<RankDpsAddData>>> records;
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column) records[row][column] = FromStored(grid[row][column]);
    return records;
}

DpsAddGrid ToStored(const Grid4<std::optional<std::vector<RankDpsAddData>>>& grid) {
    DpsAddGrid stored;
    // Each cell keeps its row and column.
    for (int row = 0; row < kBoardSize; ++row)
        for (int column = 0; column < kBoardSize; ++column) stored[row][column] = ToStored(grid[row][column]);
    return stored;
}

}  // namespace RankDpsAdds
