// The row shared by the group and global rank reward tables: a place range and four
// rewards, each a type text ("coin", "pop1", "MopUpCrad", "FS", ...) and a decimal amount.
#pragma once

#include <array>
#include <string>

struct RankRewardData {
    int id = 0;
    int rankMin = 0;     // first place of the range
    int rankMax = 0;     // last place of the range
    std::string item1;
    std::string count1;
    std::string item2;
    std::string count2;
    std::string item3;
    std::string count3;
    std::string item4;
    std::string count4;

    struct Pair {
        std::string item;
        std::string count;
    };
    // A rank reward is always all four pairs, in field order.
    std::array<Pair, 4> Rewards() const {
        return {{{item1, count1}, {item2, count2}, {item3, count3}, {item4, count4}}};
    }
};
