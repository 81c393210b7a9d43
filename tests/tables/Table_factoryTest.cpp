// The mining factories: names and slots, the 120 level rows, and the worker outputs.
#include "tables/Table_factory.h"
#include "tables/Table_factoryStatic.h"
#include "tables/Table_factoryZorbit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Checks the three mining tables: six factories, their 120 level rows, and the output of workers
// by level. Table_factory::KeyOf joins a factory number and a level, both counted from 1, into a
// row id counted from 0, and the level tests go through it. Prices are stored as text and summed
// in 64 bits, while outputs are plain numbers. A factory's output and those of its workers are
// added together.
TEST(Table_factoryStatic, SixFactoriesWithThreeSlotPricesEach) {
    const auto& rows = Table_factoryStatic::Rows();
    ASSERT_EQ(rows.Count(), 6u);
    std::int64_t slotSum = 0;
    std::int64_t unlockSum = 0;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(row.slotCount, 4);
        // There are four slots but only three prices, so one slot carries no price.
        ASSERT_EQ(row.slotPrices.size(), 3u);
        for (const auto& p : row.slotPrices) slotSum += std::stoll(p);
        unlockSum += std::stoll(row.unlockPrice);
    }
    // Each factory's prices are five times its predecessor's.
    EXPECT_EQ(slotSum, 150000LL * (1 + 5 + 25 + 125 + 625 + 3125));
    // Factory 1 costs 1 and stands outside the series; factories 2 to 6 run from 100000 to 100000
    // * 625 = 62500000.
    EXPECT_EQ(unlockSum, 1 + 100000LL * (1 + 5 + 25 + 125 + 625));
    EXPECT_EQ(rows.At(1).name, "佐比矿场");
    EXPECT_EQ(rows.At(1).unlockPrice, "1");
    EXPECT_EQ(rows.At(6).name, "水果矿业");
    EXPECT_EQ(rows.At(6).unlockPrice, "62500000");
    EXPECT_EQ(rows.At(3).slotPrices[0], "250000");
}

TEST(Table_factory, LevelRowsMatchTheirTranscription) {
    const auto& rows = Table_factory::Rows();
    ASSERT_EQ(rows.Count(), 120u);
    std::int64_t outputs = 0;
    std::int64_t costs = 0;
    int expectedId = 0;
    for (const auto& [id, row] : rows) {
        EXPECT_EQ(id, expectedId++);
        // Rebuilding the id from the row's own columns proves that KeyOf and the row order agree:
        // 6 * 20 rows take the ids 0 to 119.
        EXPECT_EQ(id, Table_factory::KeyOf(row.key, row.level));
        outputs += row.output;
        // Level 20 holds the marker "-1" in place of a price, which would distort the sum.
        if (row.level < 20) costs += std::stoll(row.upgradeCost);
    }
    EXPECT_EQ(outputs, 680146);
    EXPECT_EQ(costs, 44620155905472LL);

    // Factory 1's prices follow 8064 × L⁴ × (L + 1)².
    for (std::int64_t level = 1; level < 20; ++level)
        EXPECT_EQ(std::stoll(rows.At(Table_factory::KeyOf(1, static_cast<int>(level))).upgradeCost),
                  8064 * level * level * level * level * (level + 1) * (level + 1))
            << level;
}

TEST(Table_factory, TimesBandsAndTheLastLevel) {
    const auto& rows = Table_factory::Rows();
    const std::vector<int> seconds = {600, 1200, 2400, 4800, 7200, 10800};
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(rows.At(Table_factory::KeyOf(4, level)).upgradeSeconds, seconds[level - 1]);
    EXPECT_EQ(rows.At(Table_factory::KeyOf(4, 19)).upgradeSeconds, 57600);
    for (int factory = 1; factory <= 6; ++factory) {
        const auto& last = rows.At(Table_factory::KeyOf(factory, 20));
        // The last level has no upgrade, and both the price text and the seconds say so with -1;
        // code must test for it before using either as an amount.
        EXPECT_EQ(last.upgradeCost, "-1");
        EXPECT_EQ(last.upgradeSeconds, -1);
        EXPECT_EQ(last.bandValue, 25);
        // The band value steps up between levels 5 and 6, from 10 to 15, in all six factories.
        EXPECT_EQ(rows.At(Table_factory::KeyOf(factory, 5)).bandValue, 10);
        EXPECT_EQ(rows.At(Table_factory::KeyOf(factory, 6)).bandValue, 15);
    }
    EXPECT_EQ(Table_factory::KeyOf(6, 20), 119);
    EXPECT_EQ(rows.At(Table_factory::KeyOf(2, 3)).output, 32);
    EXPECT_EQ(rows.At(Table_factory::KeyOf(6, 20)).output, 36706);
}

TEST(Table_factoryZorbit, WorkersOutputTwoToTheirLevel) {
    const auto& rows = Table_factoryZorbit::Rows();
    ASSERT_EQ(rows.Count(), 20u);
    EXPECT_EQ(rows.At(1).workerOutput, 2);
    EXPECT_EQ(rows.At(5).workerOutput, 32);
    // 2 to the power of 20; each worker level doubles the output of the one before.
    EXPECT_EQ(rows.At(20).workerOutput, 1048576);
    // Factory 2 at level 3 with workers of levels 1 and 5.
    EXPECT_EQ(Table_factory::Rows().At(Table_factory::KeyOf(2, 3)).output + rows.At(1).workerOutput +
                  rows.At(5).workerOutput,
              66);
}
