// The main-line chapter being played: its chapter and level, the levels passed in this run,
// the coins and tech coins collected, and whether the chapter has been finished. Every change
// that matters for resuming is stored at once, so an interrupted chapter resumes where it
// stopped.
#pragma once

#include <cstdint>

#include "core/BigInteger.h"
#include "core/TSingleton.h"
#include "tables/ChapterLevelRecord.h"

// States: no chapter (chapter and level -1) -> running (StartChapter) -> finished (the
// CompleteLevel that returns false) -> no chapter (Clear), or running again (StartChapter).
class LevelData : public TSingleton<LevelData> {
    friend class TSingleton<LevelData>;

public:
    // The chapter tables' level record, as this record hands it out.
    struct Table_normalChapter {
        using Data = ChapterLevelRecord;
    };

    // Row chapter × 1000 + level of the first chapter table for chapters up to 100, of the
    // second from 101. A level that no table holds throws TableKeyNotFound.
    static Table_normalChapter::Data GetLevelRecord(int chapter, int level);
    Table_normalChapter::Data GetCurrentLevelRecord() const { return GetLevelRecord(chapter, level); }
    int GetLevel() const { return level; }
    BigInteger GetLevelReward() const;
    // Also marks a skill choice as pending for the battle; nothing of this record is stored.
    void SetLevel(int value);

    // Level 1 of chapter c with empty counters; grants the level's base towers.
    void StartChapter(int c);
    // Called when a chapter battle ends.
    void Clear();
    bool IsChapterComplete() const;
    // Counters of the run; not stored once the chapter is over, so the stored counts keep the
    // values from before the final level while the shown ones include its reward.
    void AddChapterCoin(const BigInteger& amount);
    void AddChapterTechCoin(const BigInteger& amount);
    // The current level is cleared: true when a further level follows; false when the chapter
    // is finished (its reward added, the game-over panel raised).
    bool CompleteLevel();
    // A finished chapter whose result was never collected (the game ended on its result
    // screen): the result is raised again with the same totals as when the last level was
    // won, so that collecting it opens the next chapter and pays the coins. False, and
    // nothing raised, when the stored chapter is not finished.
    bool ShowFinishedChapter();
    // 1 when the player's progress has reached the level key (chapter × 1000 + level), else 0.
    static float GetLevelPassProgress(std::int64_t levelKey);
    // The level key a progress (highest chapter, highest level) stands for: level 0 of a
    // chapter past the first is the chapter before at its last level (2, 0 is 1010). A chapter
    // before it that no table holds leaves the key as it is.
    static std::int64_t ReachedLevelKey(int maxChapter, int maxLevel);

    int chapter = -1;
    int level = -1;
    int passedLevels = 0;
    std::int64_t chapterCoin = 0;
    int chapterTechCoin = 0;
    bool chapterOver = false;

private:
    LevelData();

    static int LevelCountOf(int chapter);
    // The won last level's reward added to the totals, and the result raised.
    void ShowChapterWon();
};
