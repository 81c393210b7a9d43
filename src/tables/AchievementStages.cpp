/*
 * Generates the achievement stage rows from rules and short lists. Build walks the kinds and their
 * stages, asks TargetOf for the goal, then hands that goal to RewardOf, because one kind's coins
 * are computed from it. Both choose a list or a formula by kind, so the stage counts passed in
 * must fit: a kind with no formula beyond its list ends where that list ends.
 */
#include "tables/AchievementStages.h"

#include <initializer_list>
#include <string>

#include "tables/Achieve.h"

namespace AchievementStages {
namespace {

using Data = Table_new_archivement::Data;

// What one stage pays: coins, plus num Zorbits of level zorbit.
struct Reward {
    long long coin;
    int zorbit;
    int num;
};

// Coin ladder: written out for the first twelve stages, then 890000 more per stage.
long long CoinLadder(int stage) {
    static const long long kFirst[] = {10000,  20000,  30000,  50000,   80000,   130000,
                                       210000, 340000, 550000, 890000, 1440000, 2330000};
    // Stage 13 pays 2330000 + 890000 = 3220000.
    return stage <= 12 ? kFirst[stage - 1] : kFirst[11] + 890000LL * (stage - 12);
}

// Zorbit ladder of the first twelve stages: level 1 six times, 2 and 3 twice, then 4 and 5.
int ZorbitLadder(int stage) {
    static const int kLevels[] = {1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5};
    // Covers stages 1 to 12 only, so a kind that runs longer must take its level from elsewhere,
    // as UNLOCK_ZORBIT does.
    return kLevels[stage - 1];
}

// The level paid at a stage when it rises over runs of stages: runEnds[i] is the last stage paying level i + 1.
int LevelByRuns(int stage, std::initializer_list<int> runEnds) {
    // With runs {6, 11, 15}, stage 6 gives 1, stage 7 gives 2 and every stage past 15 gives 4. The
    // ends must ascend, since the first one not below the stage decides.
    int level = 1;
    for (int end : runEnds) {
        if (stage <= end) return level;
        ++level;
    }
    return level;
}

// Stages count from 1, and stage must not exceed N.
template <std::size_t N>
long long Listed(const long long (&targets)[N], int stage) {
    return targets[stage - 1];
}

const long long kKillTargets[] = {50, 100, 200, 300, 500, 1000, 2000, 3000, 5000, 10000, 20000, 30000};
// Twenty-four stages, where the other target lists have twelve.
const long long kCombineTargets[] = {10,   100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100,
                                     1500, 1900, 2300, 2700, 3100, 3500, 3900, 4300, 4700, 5100, 5500, 5900};
const long long kCoinEarnTargets[] = {20000,    80000,     320000,     960000,     3200000,    12800000,
                                      51200000, 153600000, 512000000, 2048000000, 8192000000, 24576000000};
const long long kCountTargets[] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const long long kFactoryOutputTargets[] = {36000,   72000,   144000,  216000,  360000,   720000,
                                           1440000, 2160000, 3600000, 7200000, 14400000, 21600000};
const long long kDpsTargets[] = {100,    400,    1600,    4800,     16000,    64000,
                                 256000, 768000, 2560000, 10240000, 40960000, 122880000};
const long long kTapTargets[] = {10, 40, 160, 480, 1600, 6400, 25600, 76800, 256000, 1024000, 4096000, 12288000};
const long long kPowerTargets[] = {20, 40, 80, 120, 160, 200, 270, 350, 500, 700, 900, 1100};

long long TargetOf(Achieve kind, int s) {
    switch (kind) {
        case Achieve::UNLOCK_ZORBIT: return s + 4;
        // Stages 1 to 4 ask for 5, 10, 20 and 30.
        case Achieve::ENDLESS_LEVEL_PASS: return s == 1 ? 5 : 10LL * (s - 1);
        // Level keys: the last level of chapter s (chapter 1 has 10 levels, every later one 15).
        case Achieve::NORMAL_LEVEL_PASS: return s == 1 ? 1010 : s * 1000LL + 15;
        case Achieve::KILL_MONSTER:
        case Achieve::TECH_UPGRADE: return Listed(kKillTargets, s);
        case Achieve::ZORBIT_COMBINE: return Listed(kCombineTargets, s);
        case Achieve::COIN_EARN: return Listed(kCoinEarnTargets, s);
        // The list ends at 100; stage 13 asks for 130 and stage 14 for 160.
        case Achieve::WATCH_AD: return s <= 12 ? Listed(kCountTargets, s) : 130 + 30LL * (s - 13);
        case Achieve::UNLOCK_FACTORY: return s + 1;
        case Achieve::UPGRADE_FACTORY: return Listed(kCountTargets, s);
        case Achieve::UNLOCK_SLOT: return 2LL * s;
        case Achieve::FACTORY_OUTPUT: return Listed(kFactoryOutputTargets, s);
        case Achieve::DPS_REACH: return Listed(kDpsTargets, s);
        case Achieve::UNLOCK_PICTURE: return s + 1;
        case Achieve::TAP_MINE: return Listed(kTapTargets, s);
        // Continues the list's 1100 with 1300 at stage 13, then 200 more per stage.
        case Achieve::USE_POWER: return s <= 12 ? Listed(kPowerTargets, s) : 1300 + 200LL * (s - 13);
    }
    return 0;
}

Reward RewardOf(Achieve kind, int s, long long target) {
    switch (kind) {
        case Achieve::UNLOCK_ZORBIT:
            // Past the ladder the level stays 5 and the count grows: 3, 4, 5, 6.
            return s <= 12 ? Reward{CoinLadder(s), ZorbitLadder(s), 2} : Reward{CoinLadder(s), 5, s - 10};
        case Achieve::NORMAL_LEVEL_PASS: {
            // The shared ladder reaches 8560000 at stage 19; from there the step is 1000000, so
            // stage 20 pays 9560000.
            const long long coin = s <= 19 ? CoinLadder(s) : CoinLadder(19) + 1000000LL * (s - 19);
            return {coin, LevelByRuns(s, {6, 11, 15}), 2};
        }
        // Stages 20 and later pay level 7, one above the six runs.
        case Achieve::ZORBIT_COMBINE: return {CoinLadder(s), LevelByRuns(s, {6, 8, 10, 11, 15, 19}), 2};
        case Achieve::WATCH_AD: {
            // One Zorbit a stage, one level higher every stage or two, up to level 10; then the
            // count grows at level 10, and level 11 pays 2, 3 and 4 by runs.
            if (s <= 13) return {CoinLadder(s), LevelByRuns(s, {1, 2, 3, 4, 6, 8, 10, 11}) + 1, 1};
            // The count goes from 2 at stage 14 to 10 at stage 22.
            if (s <= 22) return {CoinLadder(s), 10, s - 12};
            return {CoinLadder(s), 11, s <= 25 ? 2 : s <= 28 ? 3 : 4};
        }
        case Achieve::UNLOCK_FACTORY: {
            // Five amounts, so this kind can have at most five stages.
            static const long long kCoins[] = {300000, 500000, 800000, 1000000, 1500000};
            return {kCoins[s - 1], s <= 2 ? 1 : 2, 2};
        }
        // Coins follow the target, not the ladder: stage 1 asks for 20 and pays 60000.
        case Achieve::USE_POWER: return {3000 * target, LevelByRuns(s, {6, 11, 18}), 2};
        // The kinds that land here use ZorbitLadder unguarded, which limits them to twelve stages.
        default: return {CoinLadder(s), ZorbitLadder(s), 2};
    }
}

}  // namespace

TableRows<int, Data> Build(const char* tableName, std::span<const int, 16> stagesPerKind) {
    TableRows<int, Data> rows(tableName);
    int total = 0;
    for (int n : stagesPerKind) total += n;
    rows.Reserve(static_cast<std::size_t>(total));
    int id = 0;
    for (int type = 1; type <= 16; ++type) {
        const auto kind = static_cast<Achieve>(type);
        // The id is not reset between kinds, so giving one kind another stage shifts the keys of
        // all later kinds.
        for (int stage = 1; stage <= stagesPerKind[type - 1]; ++stage, ++id) {
            const long long target = TargetOf(kind, stage);
            const Reward reward = RewardOf(kind, stage, target);
            rows.Add(id, Data{id, type, std::to_string(target), std::to_string(reward.coin), reward.zorbit,
                              reward.num, stage, 1});
        }
    }
    return rows;
}

}  // namespace AchievementStages
