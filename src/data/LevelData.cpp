// LevelData: the chapter run being played.
#include "data/LevelData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/PlayerData.h"
#include "data/Notify.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "engine/runtime/Log.h"
#include "tables/ChapterLevels.h"
#include "tables/Table_chapterData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {


// An amount kept in a narrower integer: beyond its range it stops at the nearest end rather
// than wrapping into a negative or unrelated count.
template <class Int>
Int Narrow(const BigInteger& value) {
    // The range is compared as BigInteger, so ToInt64 is reached only by a value that fits Int.
    // For int, 3000000000 becomes 2147483647.
    if (value > BigInteger(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value < BigInteger(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value.ToInt64());
}

// A stored counter that is not a decimal number is logged and read as 0 rather than stopping
// the start.
BigInteger LoadAmount(const SaveKeys::StringKey& key) {
    // The default "0" lets an absent key parse as a plain zero, so only a damaged text is logged.
    const std::string text = SaveDataManager::LoadString(key, "0");
    BigInteger value;
    if (BigInteger::TryParse(text, value)) return value;
    engine::Log::Error(std::string("stored \"") + std::string(key.text) + "\" is not a decimal number, the run's count starts at 0");
    return 0;
}

}  // namespace

// A level and chapter of -1 mean that no run is stored. passedLevels is worked out from level, so
// level must be declared before it in the class: a stored level 5 gives 4 passed, and 1 or -1
// gives 0. chapterOver depends on the key being present, whatever its value.
LevelData::LevelData()
    : chapter(SaveDataManager::LoadInt(SaveKeys::chapter, -1)),
      level(SaveDataManager::LoadInt(SaveKeys::level, -1)),
      passedLevels(level >= 2 ? level - 1 : 0),
      chapterCoin(Narrow<std::int64_t>(LoadAmount(SaveKeys::chapter_coin))),
      chapterTechCoin(Narrow<int>(LoadAmount(SaveKeys::chapter_kj_coin))),
      chapterOver(SaveDataManager::HasKey(SaveKeys::chapterIsOver)) {}

LevelData::Table_normalChapter::Data LevelData::GetLevelRecord(int chapter, int level) {
    return ChapterLevels::GetLevelRecord(chapter, level);
}

BigInteger LevelData::GetLevelReward() const { return BattleFormular::GetLevelReward(chapter, level); }

// Changes the level in memory only. The caller updates the stored level: StartChapter and
// CompleteLevel save it, Clear deletes the key.
void LevelData::SetLevel(int value) {
    level = value;
    BattleFormular::SetSkillSelectable(-1);
}

int LevelData::LevelCountOf(int c) { return Table_chapterData::Rows().Get(c).levelCount; }

void LevelData::StartChapter(int c) {
    chapter = c;
    SetLevel(1);
    SaveDataManager::SaveInt(SaveKeys::level, 1);
    SaveDataManager::SaveInt(SaveKeys::chapter, c);
    SaveDataManager::SaveString(SaveKeys::chapter_coin, "0");
    SaveDataManager::SaveString(SaveKeys::chapter_kj_coin, "0");
    chapterCoin = 0;
    chapterTechCoin = 0;
    passedLevels = 0;
    chapterOver = false;
    // The key must go, not be set to 0, because its mere presence makes the constructor take the
    // chapter as over.
    SaveDataManager::DeleteKey(SaveKeys::chapterIsOver);
    TowerData::Instance().SetBaseTowerCount(GetCurrentLevelRecord().baseTowerCount);
}

void LevelData::Clear() {
    chapter = -1;
    SaveDataManager::DeleteKey(SaveKeys::chapter);
    SetLevel(-1);
    SaveDataManager::DeleteKey(SaveKeys::level);
    SaveDataManager::DeleteKey(SaveKeys::chapterIsOver);
    SaveDataManager::SaveString(SaveKeys::chapter_coin, "0");
    SaveDataManager::SaveString(SaveKeys::chapter_kj_coin, "0");
    chapterOver = false;
    chapterCoin = 0;
    chapterTechCoin = 0;
}

bool LevelData::IsChapterComplete() const { return level >= LevelCountOf(chapter); }

// The amount is narrowed first, then added as BigInteger so that the sum cannot wrap, and the
// total is narrowed again. Once the chapter is over the new total stays in memory only, which
// ShowFinishedChapter relies on.
void LevelData::AddChapterCoin(const BigInteger& amount) {
    chapterCoin = Narrow<std::int64_t>(BigInteger(chapterCoin) + BigInteger(Narrow<std::int64_t>(amount)));
    EventManager::Instance().Dispatch<EventType::UI_OnBattleCoinUpdate>();
    if (!chapterOver) SaveDataManager::SaveString(SaveKeys::chapter_coin, std::to_string(chapterCoin));
}

void LevelData::AddChapterTechCoin(const BigInteger& amount) {
    chapterTechCoin = Narrow<int>(BigInteger(chapterTechCoin) + BigInteger(Narrow<int>(amount)));
    EventManager::Instance().Dispatch<EventType::UI_OnBattlekj_CoinUpdate>();
    if (!chapterOver) SaveDataManager::SaveString(SaveKeys::chapter_kj_coin, std::to_string(chapterTechCoin));
}

// Returns true when the run moves on to a next level, and false when the level just completed was
// the chapter's last.
bool LevelData::CompleteLevel() {
    const PlayerData& player = PlayerData::Instance();
    if (chapter >= player.MaxChapter && level > player.NowMaxLevel)
        Notify::Analytics("levelProgress", nlohmann::json{{"#level", chapter * 1000 + level}});

    if (!IsChapterComplete()) {
        // Taken before SetLevel moves on: completing level 3 records 3 passed and stores level 4.
        passedLevels = level;
        SetLevel(level + 1);
        SaveDataManager::SaveInt(SaveKeys::level, level);
        return true;
    }

    SaveDataManager::SaveString(SaveKeys::chapterIsOver, "1");
    // Must be set before ShowChapterWon adds the last reward, or AddChapterCoin would store a
    // total that includes it. With 100 stored and a reward of 20, the panel gets 120 while 100
    // stays stored.
    chapterOver = true;
    ShowChapterWon();
    return false;
}

bool LevelData::ShowFinishedChapter() {
    if (!chapterOver) return false;
    // The stored totals stop before the last level; its reward is added again from its record.
    chapterCoin = Narrow<std::int64_t>(LoadAmount(SaveKeys::chapter_coin));
    // Reloading drops a last reward already added in memory, so calling this again shows the same
    // totals instead of adding the reward twice.
    chapterTechCoin = Narrow<int>(LoadAmount(SaveKeys::chapter_kj_coin));
    ShowChapterWon();
    return true;
}

void LevelData::ShowChapterWon() {
    passedLevels = level + 1;
    const ChapterLevelRecord record = GetCurrentLevelRecord();
    AddChapterCoin(BigInteger::Parse(record.coin));
    AddChapterTechCoin(BigInteger::Parse(record.kjCoin));
    EventManager::Instance().Dispatch<EventType::UI_ShowGameOverPanel>(true, passedLevels, BigInteger(chapterCoin),
                                      BigInteger(chapterTechCoin));
    EventManager::Instance().Dispatch<EventType::Battle_OnExitBossLevel>();
}

// The result is a step, not a fraction: with 3004 reached, key 3004 gives 1 and key 3005 gives 0.
float LevelData::GetLevelPassProgress(std::int64_t levelKey) {
    const PlayerData& player = PlayerData::Instance();
    return ReachedLevelKey(player.MaxChapter, player.NowMaxLevel) < levelKey ? 0.0f : 1.0f;
}

// Gives chapter * 1000 + level, so keys compare in playing order while levels stay below 1000. A
// chapter with no level reached counts as the end of the one before: chapter 3, level 0 gives 2020
// if chapter 2 has 20 levels. Chapter 1, level 0 gives 1000, and without a row for the earlier
// chapter the key stays at chapter * 1000. A negative level is read as 0.
std::int64_t LevelData::ReachedLevelKey(int maxChapter, int maxLevel) {
    int m = std::max(0, maxLevel);
    int c = maxChapter;
    if (m == 0 && c > 1) {
        if (const auto* before = Table_chapterData::Rows().Find(c - 1)) {
            c -= 1;
            m = before->levelCount;
        }
    }
    return std::int64_t{m} + std::int64_t{c} * 1000;
}
