// The level record of the main line: one level of one chapter, as both chapter
// tables store it and as the level-progress data hands it to its readers.
#pragma once

#include <string>

// Every amount that can outgrow 32 bits (hp, coin, kjCoin) stays decimal text;
// readers parse it into a BigInteger where they use it.
struct ChapterLevelRecord {
    int id = 0;               // chapter × 1000 + level, equal to the row key
    std::string chapter;      // chapter number in decimal; no reader interprets it
    std::string level;        // level number within the chapter in decimal; no reader interprets it
    std::string bg;           // background picture "image/bg/" + bg
    std::string monster;      // monster picture "image/monster/" + monster, also its name key
    std::string monsterType;  // "A", "B" or "C" (the chapter's last level, its boss)
    int baseTowerCount = 0;   // swipes that entering the level grants
    std::string hp;           // hit points per second of the countdown; monster hp = hp × bossTime
    std::string bossTime;     // countdown in whole seconds
    int skillLevel = 0;       // tier of the level's skill offer; 0 = no offer
    std::string coin;         // coins for clearing the level
    std::string kjCoin;       // tech coins for clearing the level

    bool operator==(const ChapterLevelRecord&) const = default;
};
