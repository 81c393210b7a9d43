// Boss kinds of the mining fight: grade, pictures, rewards and time limit. Readers take the
// first row of a kind ("boss_1" is row 1), so only rows 1, 19 and 28 are ever read whole.
#pragma once

#include <string>
#include <vector>

#include "tables/TableRows.h"

struct Table_MiningFighting_bossData {
    struct Data {
        int id = 0;
        std::string bossType;                    // "boss_1", "boss_2", "boss_3"
        std::string grade;                       // "A", "B", "C": hit point factor, the monster's type
        std::vector<std::string> bgIds;          // picture "image/bg/" + id
        std::vector<std::string> monsterIds;     // picture "image/monster/" + id
        std::vector<std::string> rewardGoods;    // goods codes; empty when the row pays nothing
        std::vector<std::string> rewardAmounts;  // decimal, one per entry of rewardGoods
        int skillLevel = 0;
        std::string monsterHp;                   // nothing in the mining fight reads it
        std::string fightTime;                   // decimal seconds; also the hit point factor
    };
    ZB_TABLE_ROWS(int, Data)
};
