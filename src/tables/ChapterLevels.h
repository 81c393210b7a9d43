// The one way into the two chapter tables: a chapter and a level to the level record.
// LevelData's GetLevelRecord and GetCurrentLevelRecord forward here.
#pragma once

#include <cstdint>

#include "tables/ChapterLevelRecord.h"
#include "tables/TableRows.h"  // TableKeyNotFound

namespace ChapterLevels {

// Chapters up to 100 live in Table_normalChapter1, every other chapter in Table_normalChapter2.
constexpr int kLastChapterOfFirstTable = 100;

// chapter × 1000 + level, in 64 bits so that no stored chapter can wrap onto another level's key.
constexpr std::int64_t LevelKey(int chapter, int level) { return std::int64_t{chapter} * 1000 + level; }

// A copy of the record; a level that no table holds throws TableKeyNotFound. A stored chapter
// battle can name such a level (an old or damaged save), so its callers catch exactly that.
ChapterLevelRecord GetLevelRecord(int chapter, int level);

// True and the record, or false and the empty record, for callers that can go on without it.
bool TryGetLevelRecord(int chapter, int level, ChapterLevelRecord& out);

}  // namespace ChapterLevels
