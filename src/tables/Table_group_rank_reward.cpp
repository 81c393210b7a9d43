/*
 * Builds one reward row for each group place from 1 to 30 and looks rows up by place. Places 1 to
 * 15 come from a list, the rest from two loops that repeat the pay of place 15 except for fewer
 * sweep tickets.
 */
#include "tables/Table_group_rank_reward.h"

namespace {

struct PlaceCounts {
    int place;
    const char* coins;
    const char* zorbits;  // level-1 Zorbits, and as many rune stones
    const char* sweepTickets;
};

// Places 16 to 30 pay the same coins and Zorbits; only the sweep tickets step down at 21.
constexpr PlaceCounts kPlaces[] = {
    {1, "300000", "100", "20"}, {2, "250000", "90", "18"},  {3, "230000", "80", "16"},
    {4, "210000", "75", "14"},  {5, "190000", "70", "14"},  {6, "170000", "65", "12"},
    {7, "150000", "60", "12"},  {8, "130000", "55", "12"},  {9, "110000", "50", "12"},
    {10, "100000", "45", "12"}, {11, "100000", "40", "10"}, {12, "100000", "35", "10"},
    {13, "100000", "30", "10"}, {14, "100000", "25", "10"}, {15, "100000", "20", "10"},
};

Table_group_rank_reward::RowMap Build() {
    Table_group_rank_reward::RowMap rows("group_rank_reward");
    rows.Reserve(30);
    // The place serves as key, id and both ends of the range. The Zorbit count is used twice, the
    // second time for the rune stones, so place 1 pays 100 of each.
    auto add = [&rows](int place, const char* coins, const char* zorbits, const char* tickets) {
        rows.Add(place, {place, place, place, "coin", coins, "pop1", zorbits, "MopUpCrad", tickets, "FS", zorbits});
    };
    for (const auto& p : kPlaces) add(p.place, p.coins, p.zorbits, p.sweepTickets);
    for (int place = 16; place <= 20; ++place) add(place, "100000", "20", "8");
    for (int place = 21; place <= 30; ++place) add(place, "100000", "20", "6");
    return rows;
}

}  // namespace

const Table_group_rank_reward::RowMap& Table_group_rank_reward::Rows() {
    static const RowMap rows = Build();
    return rows;
}

// Comparing rankMin alone is enough because each row covers a single place; a row widened to a
// range would be found only by its first place. Places below 1 or above 30 give null.
const Table_group_rank_reward::Data* Table_group_rank_reward::FindByPlace(int place) {
    for (const auto& [key, row] : Rows())
        if (row.rankMin == place) return &row;
    return nullptr;
}
