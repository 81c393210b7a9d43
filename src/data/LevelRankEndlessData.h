// The level reached in the running ranked endless trial, the level the last one ended at, and
// the reward of a trial ending at the current level.
#pragma once

#include <optional>

#include <cstdint>

#include "core/BigInteger.h"
#include "core/TSingleton.h"

// The trial starts with Init; each cleared level calls Save; its end calls SaveBestLevel and
// Clear; reopening it calls Clear.
class LevelRankEndlessData : public TSingleton<LevelRankEndlessData> {
    friend class TSingleton<LevelRankEndlessData>;

public:

    void Init(int value);
    // One level more; raises UI_OnLevelUpdate (no achievement counts ranked levels).
    void Save();
    void SaveBestLevel();
    // The best level stays.
    void Clear();
    // One hour of the mine's output (coins per second, from its owner) plus the kj_th
    // technique's share of the formation's worth, scaled by (3 + level × 0.1); 0 (logged) when
    // it cannot be computed, for example before the mining production exists.
    BigInteger CalcLevelValue(std::optional<std::int64_t> mineOutputPerSecond) const;
    // The rule itself, each single-precision step as the game takes it.
    static BigInteger LevelValueOf(std::int64_t outputPerSecond, float kjThValue, int formationWorth, int kjThLevel,
                                   int level);

    int level = -1;
    int bestLevel = 0;

private:
    LevelRankEndlessData();
};
