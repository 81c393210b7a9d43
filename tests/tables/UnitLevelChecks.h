// Shared checks of both unit level tables: key order, and column sums from the closed forms.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "tables/OldLvData.h"
#include "tables/TableRows.h"

namespace UnitLevelChecks {

constexpr __int128 kLevels = 300;

// Levels 0..300 of units first..last, in ascending key order, each row's id its key.
inline void ExpectUnitsInKeyOrder(const TableRows<int, OldLvData>& rows, int first, int last) {
    ASSERT_EQ(rows.Count(), std::size_t(last - first + 1) * 301);
    std::size_t i = 0;
    for (int u = first; u <= last; ++u)
        for (int l = 0; l <= 300; ++l, ++i) {
            ASSERT_EQ(rows[i].first, u * 10000 + l);
            EXPECT_EQ(rows[i].second.id, u * 10000 + l);
        }
}

// One row, field by field, against the texts it should hold.
inline void ExpectRow(const TableRows<int, OldLvData>& rows, const OldLvData& expected) {
    const OldLvData* row = rows.Find(expected.id);
    ASSERT_NE(row, nullptr) << expected.id;
    EXPECT_EQ(row->upgradeCost, expected.upgradeCost) << expected.id;
    EXPECT_EQ(row->attackGain, expected.attackGain) << expected.id;
    EXPECT_EQ(row->unitId, expected.unitId) << expected.id;
}

// The sums of the price and gain columns as the table holds them.
inline std::pair<__int128, __int128> ColumnSums(const TableRows<int, OldLvData>& rows) {
    __int128 costs = 0, gains = 0;
    for (const auto& [key, row] : rows) {
        costs += std::stoll(row.upgradeCost);
        gains += std::stoll(row.attackGain);
    }
    return {costs, gains};
}

// The same sums from the closed forms, for units whose level-0 row costs 504 × worth and gains 0:
// prices Σ worth × (504 + Σ (4L³ + 24L² + 46L + 126)); gains Σ worth × shares + u × Σ L, where
// the share is (t + 1) at 9 of every 10 levels and 8k(k + 1) at level 10k.
inline std::pair<__int128, __int128> ClosedFormSums(int first, int last) {
    constexpr __int128 n = kLevels, s1 = n * (n + 1) / 2, s2 = n * (n + 1) * (2 * n + 1) / 6;
    constexpr __int128 cubic = 4 * s1 * s1 + 24 * s2 + 46 * s1 + 126 * n;
    constexpr __int128 k = kLevels / 10, sk = k * (k + 1) / 2, sk2 = k * (k + 1) * (2 * k + 1) / 6;
    constexpr __int128 shares = 9 * sk + 8 * (sk2 + sk);
    __int128 costs = 0, gains = 0;
    for (int u = first; u <= last; ++u) {
        const __int128 worth = __int128{1} << (u - 1);
        costs += worth * (504 + cubic);
        gains += worth * shares + u * s1;
    }
    return {costs, gains};
}

}  // namespace UnitLevelChecks
