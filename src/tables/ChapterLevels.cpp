/*
 * Turns a chapter and a level into one key, picks the table by chapter and copies the row out.
 * Both public look-ups go through the same search, so they agree on which levels exist and differ
 * only in how they report a miss.
 */
#include "tables/ChapterLevels.h"

#include <limits>
#include <string>

#include "tables/Table_normalChapter1.h"
#include "tables/Table_normalChapter2.h"

namespace ChapterLevels {
namespace {

// The row of a level, or null. A key beyond the 32-bit keys of the tables has no row.
template <class Table>
const ChapterLevelRecord* FindIn(std::int64_t key) {
    // Without this check the cast below could wrap: chapter 4294968, level 0 gives 4294968000,
    // which would become key 704.
    if (key < std::numeric_limits<int>::min() || key > std::numeric_limits<int>::max()) return nullptr;
    return Table::Rows().Find(static_cast<int>(key));
}

const ChapterLevelRecord* Find(int chapter, int level) {
    const std::int64_t key = LevelKey(chapter, level);
    return chapter <= kLastChapterOfFirstTable ? FindIn<Table_normalChapter1>(key) : FindIn<Table_normalChapter2>(key);
}

}  // namespace

ChapterLevelRecord GetLevelRecord(int chapter, int level) {
    if (const ChapterLevelRecord* row = Find(chapter, level)) return *row;
    throw TableKeyNotFound(chapter <= kLastChapterOfFirstTable ? "Table_normalChapter1" : "Table_normalChapter2",
                           std::to_string(LevelKey(chapter, level)));
}

bool TryGetLevelRecord(int chapter, int level, ChapterLevelRecord& out) {
    const ChapterLevelRecord* row = Find(chapter, level);
    // A miss overwrites out as well, so no record from an earlier call survives in it.
    out = row ? *row : ChapterLevelRecord{};
    return row != nullptr;
}

}  // namespace ChapterLevels
