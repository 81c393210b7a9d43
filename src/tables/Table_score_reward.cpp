/*
 * Builds 47 rows that differ only in id, index and avatar, and folds a match number onto one of
 * their keys.
 */
#include "tables/Table_score_reward.h"

#include <string>

namespace {

constexpr int kRowCount = 47;

Table_score_reward::RowMap Build() {
    Table_score_reward::RowMap rows("score_reward");
    rows.Reserve(kRowCount);
    for (int k = 1; k <= kRowCount; ++k) {
        // The first row's avatar comes after all the others'.
        const std::string avatar = std::to_string(k == 1 ? 147 : 99 + k);
        rows.Add(k, {k, k, "coin", "100000", "300000", "MopUpCrad", "5", "600000", "tx", avatar, "1000000"});
    }
    return rows;
}

}  // namespace

const Table_score_reward::RowMap& Table_score_reward::Rows() {
    static const RowMap rows = Build();
    return rows;
}

int Table_score_reward::KeyForMatch(long long matchId) {
    const long long cycle = static_cast<long long>(Rows().Count()) + 1;
    // With 47 rows the cycle is 48: match 47 gets row 47, 48 leaves remainder 0 and gets row 1,
    // and 49 gets row 1 again. The remainder keeps the sign of matchId, so -1 stays -1 and becomes
    // 47.
    long long key = matchId % cycle;
    if (key < 0) key += cycle;
    return key == 0 ? 1 : static_cast<int>(key);
}
