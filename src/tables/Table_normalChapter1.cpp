#include "tables/Table_normalChapter1.h"

#include <cstdint>

#include "tables/ChapterLevelRules.h"

namespace {

using namespace ChapterLevelRules;

constexpr int kLastChapter = 100;

// Chapter background number k of "Gk". Chapters 13 to 40 were laid out by hand.
int ChapterBackground(int chapter) {
    static constexpr int kHandPlaced[] = {2, 3, 4, 5, 10, 11, 12, 8, 9, 10, 11, 12, 1, 2,
                                          3, 4, 5, 6, 7, 1, 2, 3, 4, 8, 9, 10, 11, 12};
    if (chapter <= 12) return chapter;
    if (chapter <= 40) return kHandPlaced[chapter - 13];
    return (chapter - 41) % 12 + 1;
}

// Chapter 17 shows "G10" but fights the group-1 monsters.
int ChapterImageGroup(int chapter, int background) { return chapter == 17 ? 1 : ImageGroup(background); }

std::string LastLevelMonster(int chapter, int background) {
    static const char* const kBosses13To19[] = {"C01", "C02", "C07", "C11", "C12", "C21", "C22"};
    if (chapter >= 13 && chapter <= 19) return kBosses13To19[chapter - 13];
    return BossMonster(background);
}

// Step factor of the square growth from chapter 4 on; it jumps at chapters 41 and 82.
std::int64_t StepFactor(int chapter) { return chapter / 3 + 4 + 3 * (chapter / 41); }

// Dps of a level from the Dps of the level before it.
std::int64_t NextDps(std::int64_t previous, int chapter, int level, char kind) {
    const bool chapter4Exception = chapter == 4 && (level == 4 || level == 5 || level == 7 || level == 8);
    if (chapter <= 3 || chapter4Exception) return kind == 'A' ? previous * 13 / 10 : previous * 2;
    const std::int64_t g = StepFactor(chapter);
    const std::int64_t cl = std::int64_t{chapter} * level;
    const std::int64_t x = kind == 'A' ? g * cl + 3 : kind == 'B' ? (g + 1) * cl + 6 : (g + 6) * cl + 6;
    return previous + x * x;
}

// Tech coins of the "B" levels; the boss pays 3 more, "A" levels nothing.
int TechCoinBase(int chapter) {
    const int half = chapter / 2;
    return half < 1 ? 1 : half > 20 ? 20 : half;
}

std::string TechCoin(int chapter, char kind) {
    if (kind == 'A') return "0";
    return std::to_string(TechCoinBase(chapter) + (kind == 'C' ? 3 : 0));
}

}  // namespace

Table_normalChapter1::RowMap Table_normalChapter1::Build() {
    static constexpr std::int64_t kFirstChapterDps[kFirstChapterLevels] = {5, 10, 20, 40, 60, 80, 100, 120, 130, 200};
    RowMap rows("Table_normalChapter1");
    rows.Reserve(kFirstChapterLevels + (kLastChapter - 1) * kChapterLevels);

    std::int64_t nextChapterStart = 60;  // chapter 2 starts at 60, every later one at level 8 before it
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        const int chapterBg = ChapterBackground(chapter);
        const int group = ChapterImageGroup(chapter, chapterBg);
        const int levels = LevelCount(chapter);
        std::int64_t dps = 0;
        for (int level = 1; level <= levels; ++level) {
            const char kind = LevelKind(chapter, level);
            if (chapter == 1) dps = kFirstChapterDps[level - 1];
            else if (level == 1) dps = nextChapterStart;
            else dps = NextDps(dps, chapter, level, kind);
            if (chapter > 1 && level == 8) nextChapterStart = dps;

            // The last level of chapter 14 keeps the background of chapter 13.
            const int bg = chapter == 14 && level == 15 ? 2 : chapterBg;
            std::string monster = level == levels ? LastLevelMonster(chapter, chapterBg) : SlotMonster(kind, group, level);
            rows.Add(chapter * 1000 + level,
                     MakeRecord(chapter, level, BackgroundName(bg), std::move(monster), std::to_string(dps),
                                LevelCoin(chapter, level), TechCoin(chapter, kind)));
        }
    }
    return rows;
}

const Table_normalChapter1::RowMap& Table_normalChapter1::Rows() {
    static const RowMap rows = Build();
    return rows;
}
