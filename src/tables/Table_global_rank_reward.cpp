/*
 * Builds six reward rows once and finds the one that covers a place. The ranges join without gaps
 * or overlaps from 1 to 100, so at most one row matches and the order of the scan does not matter.
 */
#include "tables/Table_global_rank_reward.h"

namespace {

Table_global_rank_reward::RowMap Build() {
    Table_global_rank_reward::RowMap rows("global_rank_reward");
    // The four reward types are the same in each row, so only the range and the amounts are passed
    // in.
    auto add = [&rows](int id, int rankMin, int rankMax, const char* coins, const char* zorbits,
                       const char* sweepTickets, const char* stones) {
        rows.Add(id, {id, rankMin, rankMax, "coin", coins, "pop1", zorbits, "MopUpCrad", sweepTickets, "FS", stones});
    };
    add(1, 1, 1, "1000000", "200", "30", "300");
    add(2, 2, 3, "800000", "160", "24", "240");
    add(3, 4, 10, "700000", "120", "18", "180");
    add(4, 11, 30, "600000", "80", "12", "120");
    add(5, 31, 60, "500000", "60", "9", "90");
    add(6, 61, 100, "400000", "40", "6", "60");
    return rows;
}

}  // namespace

const Table_global_rank_reward::RowMap& Table_global_rank_reward::Rows() {
    static const RowMap rows = Build();
    return rows;
}

// Both ends of a range count: place 10 gives row 3 and place 11 gives row 4, while 0 and 101 give
// null.
const Table_global_rank_reward::Data* Table_global_rank_reward::FindByPlace(int place) {
    for (const auto& [key, row] : Rows())
        if (row.rankMin <= place && place <= row.rankMax) return &row;
    return nullptr;
}
