// The dispatch quests: name, duration, quality, rewards and double-reward chances.
#pragma once

#include <string>

#include "tables/TableRows.h"

struct Table_task_data {
    struct Data {
        int id = 0;                     // quest number 1 to 12, equal to the key
        std::string questName;
        int group = 0;                  // draw group the quest is listed under
        int duration = 0;               // seconds from start to finish
        std::string questDesc;
        int quality = 0;                // 1 to 3; also the number of Zorbits asked for
        std::string baseRewardType;     // "tupo", "coin", "fs" or "pop1"
        std::string baseRewardAmount;   // decimal
        std::string extraRewardType;
        std::string extraRewardAmount;  // decimal; for "coin" a multiple of the mine's total output
        int baseDoubleRate = 0;         // percent chance of a double payout before any Zorbit is sent
        int missDoubleRate = 0;         // percent added per sent Zorbit that is not the recommended one
        int matchDoubleRate = 0;        // percent added per sent Zorbit that is the recommended one
    };
    ZB_TABLE_ROWS(int, Data)

    // The quest row a stored quest number loads: numbers beyond the table load the last
    // quest, and numbers below 1 (an old or damaged save) the first, so a save never
    // points at a missing row.
    static int QuestNumberForStored(int stored);
};
