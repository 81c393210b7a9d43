// The one-time copy of the older version's progress out of the engine's stored settings.
#include "data/SaveDataManager.h"

#include <initializer_list>
#include <string>
#include <variant>

#include "data/PlayerData.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Log.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_LichenBeiData.h"
#include "tables/Table_icon.h"

namespace {

template <class T>
const T* OlderValue(std::string_view key) {
    engine::PrefsStore* older = SaveDataManager::OlderSettings();
    if (!older) return nullptr;
    auto it = older->entries().find(key);
    if (it == older->entries().end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    // The older version wrote each key with one kind; another kind would read as the
    // getter's default, so it is left out and the reader falls back on its own default.
    if (!value) engine::Log::Warning("SaveDataManager: older setting \"" + std::string(key) + "\" has another kind; not copied");
    return value;
}

void Ints(std::initializer_list<SaveKeys::IntKey> keys) {
    for (const SaveKeys::IntKey& key : keys) SaveDataManager::MigrateIntKey(key);
}

// One key per unit level below the highest.
void EachLevel(const SaveKeys::IntFamily& family) {
    for (int n = 1; n <= Const::MaxUnitLevel() - 1; ++n) SaveDataManager::MigrateIntKey(family(n));
}

}  // namespace

void SaveDataManager::MigrateIntKey(const SaveKeys::IntName& key) {
    if (const int* v = OlderValue<int>(key.text())) SaveInt(key, *v);
}

void SaveDataManager::MigrateStringKey(const SaveKeys::StringName& key) {
    if (const std::string* v = OlderValue<std::string>(key.text())) SaveString(key, *v);
}

void SaveDataManager::MigrateFloatKey(const SaveKeys::FloatName& key) {
    if (const float* v = OlderValue<float>(key.text())) SaveFloat(key, *v);
}

void SaveDataManager::MigrateOlderSettings() {
    using namespace SaveKeys;
    Ints({skillSelectable, chapter, level, LevelEndless, BestLevelEndless, LevelRankEndlessData, LevelRankEndless_BestLv,
          diamond, adsTicket, offlineMinute, MaxChapter, NowMaxLevel, actCnt, MaxAct, day, dayLoopCnt, playerAdCard,
          playerMopUpCard, MiningInit});
    EachLevel(population_lv);

    // Milestone claims of the milestones already passed. Every row counts, the last one too:
    // its claim is as much the player's progress as the others'.
    const int reached = LoadInt(MaxChapter, 0) * 100 + LoadInt(NowMaxLevel, 0);
    for (const auto& [id, row] : Table_LichenBeiData::Rows()) {
        if (row.chapterLevel >= reached) continue;
        MigrateIntKey(PlayerData::MilestoneClaimKey(row.chapterLevel, 1));
        if (row.adRewardCounts) MigrateIntKey(PlayerData::MilestoneClaimKey(row.chapterLevel, 2));
    }

    for (const auto& [id, row] : Table_icon::Rows()) MigrateIntKey(playerPhotoLook_(row.photoId));
    Ints({playerPhoto, clearbaseTowerCount, HavebaseTowerCount, unlockedTowerId});
    EachLevel(clear_EndlessBaseTowerCount_lv);
    Ints({TowerEndlessData_nowOverUse, BaseTowerLv, FirstGame, TutorialStep, BiggerZorbit, UnlockProgress, addvimtime,
          Timeunit_year, Timeunit_month, Timeunit_day, Timeunit_hour, Timeunit_minute, Timeunit_second, ChapterSort,
          nextGameStop, Nowpanle, AudioPlaySetting, SoundSetting, NotchHeight, nextDayIsOk, adDayIsOk, adDayIsOk_IsShow,
          GainPowerPanelAd, BestLevelEndless, getGoldPanelAd});
    EachLevel(hechengLock_);
    for (const StringKey& key :
         {FactoryData, UpgradeTime, WorkingZorbit, LastReceiveTime, LastAutoTapTime, Cards, chapterIsOver, chapter_coin,
          chapter_kj_coin, redPot, player_dayGetCnt, sumGetCoin, coin, PlayerData_kj_coin, tmep_techType2Level,
          techType2Level, rankEndless_techType2Level, TimeDataComMap, towerUid2Level, towerArray, buffArray,
          artifactArray, atkLevelArray, Endless_towerArray_BestSave, Endless_BaseTowerCount_BestSave_arr,
          Endless_towerArray, bestSaveDps, RankEndless_towerArray, RankEndless_buffArray, RankEndless_artifactArray,
          RankEndless_atkLevelArray, RankEndless_addDpsArray, EndlesssBossNowHp, RankEndlesssBossNowHp, EndlessBossNowHp,
          playerName, onlyPlayerUUID, Ach1, use_day_reward})
        MigrateStringKey(key);
    MigrateFloatKey(OutputLeft);
}
