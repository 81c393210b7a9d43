// The level-slot layout that every main-line chapter shares (kinds, swipes,
// countdowns, skill tiers, monster line-up), used to generate both chapter tables.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "tables/ChapterLevelRecord.h"

namespace ChapterLevelRules {

constexpr int kFirstChapterLevels = 10;  // chapter 1
constexpr int kChapterLevels = 15;       // chapters 2 to 200

inline int LevelCount(int chapter) { return chapter == 1 ? kFirstChapterLevels : kChapterLevels; }

// 'C' on the chapter's last level (its boss), 'B' on every third level before it, 'A' elsewhere.
inline char LevelKind(int chapter, int level) {
    if (level == LevelCount(chapter)) return 'C';
    return level % 3 == 0 ? 'B' : 'A';
}

inline int BaseTowerCount(char kind) { return kind == 'A' ? 15 : kind == 'B' ? 20 : 25; }
inline const char* BossTime(char kind) { return kind == 'A' ? "20" : kind == 'B' ? "25" : "30"; }

// The tier follows the level, not its kind; level 1 of the whole game brings no offer.
inline int SkillLevel(int chapter, int level) {
    static constexpr int kFirst[kFirstChapterLevels] = {0, 1, 2, 1, 1, 2, 1, 1, 2, 3};
    static constexpr int kOther[kChapterLevels] = {1, 1, 2, 1, 1, 2, 1, 1, 3, 1, 2, 3, 2, 2, 3};
    return chapter == 1 ? kFirst[level - 1] : kOther[level - 1];
}

// Monster of an "A" or "B" level: kind, image group, slot. Levels 10 to 14 repeat 1 to 5.
inline std::string SlotMonster(char kind, int group, int level) {
    static constexpr int kSlot[kChapterLevels - 1] = {1, 2, 1, 3, 4, 2, 5, 6, 3, 1, 2, 1, 3, 4};
    return {kind, char('0' + group), char('0' + kSlot[level - 1])};
}

// Each background k ("G1".."G12") has its own boss: "C", group (k-1)/4, then (k-1)%4 + 3.
inline std::string BossMonster(int background) {
    return {'C', char('0' + (background - 1) / 4), char('0' + (background - 1) % 4 + 3)};
}
inline int ImageGroup(int background) { return (background - 1) / 4; }
inline std::string BackgroundName(int background) { return "G" + std::to_string(background); }

// The columns that follow from the key and the slot; the caller gives the scenery and amounts.
inline ChapterLevelRecord MakeRecord(int chapter, int level, std::string bg, std::string monster,
                                     std::string hp, std::int64_t coin, std::string kjCoin) {
    const char kind = LevelKind(chapter, level);
    return ChapterLevelRecord{chapter * 1000 + level,
                              std::to_string(chapter),
                              std::to_string(level),
                              std::move(bg),
                              std::move(monster),
                              std::string(1, kind),
                              BaseTowerCount(kind),
                              std::move(hp),
                              BossTime(kind),
                              SkillLevel(chapter, level),
                              std::to_string(coin),
                              std::move(kjCoin)};
}

// Coins for a level: 100 × chapter² × level, the same rule on every main-line row.
inline std::int64_t LevelCoin(int chapter, int level) {
    return std::int64_t{100} * chapter * chapter * level;
}

}  // namespace ChapterLevelRules
