// The one list of the save store's keys: every key the game reads, writes, removes or copies
// from the older version, each with the kind of value stored under it and the layer that owns
// it. The store's API takes these typed keys, so a read or write of a key missing from this
// list, or with another kind of value, does not build.
//
// The key texts are what stored files hold: never change one. A key kept only because the
// older version stored it (copied by the migration, read by nothing yet) is owned by the data
// layer, which runs the migration.
#pragma once

#include <string>
#include <string_view>

namespace SaveKeys {

enum class Kind { Int, String, Float };

// The layers of the game, lowest first.
enum class Layer { Core, Data, Services, Ui, Economy, Quests, Battle, Skills, Panels, Tutorial, Startup };

// A key's text as the store takes it: a key of the list, or one member of a family of the list.
template <Kind K>
class Name {
public:
    std::string_view text() const { return m_owned.empty() ? m_fixed : std::string_view(m_owned); }

private:
    template <Kind>
    friend struct Key;
    template <Kind>
    friend struct Family;
    explicit constexpr Name(std::string_view fixed) : m_fixed(fixed) {}
    explicit Name(std::string owned) : m_owned(std::move(owned)) {}

    std::string_view m_fixed;
    std::string m_owned;
};

// One key of the list.
template <Kind K>
struct Key {
    static constexpr Kind kind = K;
    std::string_view text;
    Layer owner;

    // The store's parameter: a key of the list converts to its name.
    operator Name<K>() const { return Name<K>(text); }
};

// Keys that share a beginning and end in a number or a name: "population_lv" + kind.
template <Kind K>
struct Family {
    static constexpr Kind kind = K;
    std::string_view prefix;
    Layer owner;

    Name<K> operator()(int n) const { return (*this)(std::to_string(n)); }
    Name<K> operator()(std::string_view suffix) const {
        std::string text(prefix);
        text += suffix;
        return Name<K>(std::move(text));
    }
};

using IntKey = Key<Kind::Int>;
using StringKey = Key<Kind::String>;
using FloatKey = Key<Kind::Float>;
using IntFamily = Family<Kind::Int>;
using StringFamily = Family<Kind::String>;
using IntName = Name<Kind::Int>;
using StringName = Name<Kind::String>;
using FloatName = Name<Kind::Float>;

// --- core ---
// Lock moments, "yyyy-MM-dd HH:mm:ss", and once-ever locks (1), after the lock's name.
inline constexpr StringFamily LockToday{"LockToday", Layer::Core};
inline constexpr IntFamily LockPermanent{"LockPermanent", Layer::Core};

// --- data: the player ---
inline constexpr IntKey MaxChapter{"MaxChapter", Layer::Data};
inline constexpr IntKey NowMaxLevel{"NowMaxLevel", Layer::Data};
inline constexpr IntKey actCnt{"actCnt", Layer::Data};
inline constexpr IntKey MaxAct{"MaxAct", Layer::Data};
inline constexpr IntKey day{"day", Layer::Data};
inline constexpr IntKey dayLoopCnt{"dayLoopCnt", Layer::Data};
inline constexpr IntKey playerAdCard{"playerAdCard", Layer::Data};
inline constexpr IntKey playerMopUpCard{"playerMopUpCard", Layer::Data};
inline constexpr IntKey BreakStone{"BreakStone", Layer::Data};
inline constexpr IntFamily population_lv{"population_lv", Layer::Data};  // + unit level
inline constexpr IntKey playerPhoto{"playerPhoto", Layer::Data};
inline constexpr IntFamily playerPhotoLook_{"playerPhotoLook_", Layer::Data};  // + photo id
// + "<chapter>_<level>_<slot>" of a milestone; slot 1 free, 2 advert.
inline constexpr IntFamily Lichenbei_GetLipi{"Lichenbei_GetLipi", Layer::Data};
inline constexpr StringKey coin{"coin", Layer::Data};
inline constexpr StringKey sumGetCoin{"sumGetCoin", Layer::Data};
inline constexpr StringKey PlayerData_kj_coin{"PlayerData_kj_coin", Layer::Data};
inline constexpr StringKey dps{"dps", Layer::Data};
inline constexpr StringKey redPot{"redPot", Layer::Data};
inline constexpr StringKey player_dayGetCnt{"player_dayGetCnt", Layer::Data};
inline constexpr StringKey playerName{"playerName", Layer::Data};
// --- data: the level in progress and the modes' records ---
inline constexpr IntKey chapter{"chapter", Layer::Data};
inline constexpr IntKey level{"level", Layer::Data};
inline constexpr StringKey chapter_coin{"chapter_coin", Layer::Data};
inline constexpr StringKey chapter_kj_coin{"chapter_kj_coin", Layer::Data};
inline constexpr StringKey chapterIsOver{"chapterIsOver", Layer::Data};
inline constexpr IntKey LevelEndless{"LevelEndless", Layer::Data};
inline constexpr IntKey BestLevelEndless{"BestLevelEndless", Layer::Data};
inline constexpr IntKey LevelRankEndlessData{"LevelRankEndlessData", Layer::Data};
inline constexpr IntKey LevelRankEndless_BestLv{"LevelRankEndless_BestLv", Layer::Data};
inline constexpr StringKey Cards{"Cards", Layer::Data};
inline constexpr IntKey skillSelectable{"skillSelectable", Layer::Data};
inline constexpr IntKey UnlockProgress{"UnlockProgress", Layer::Data};
inline constexpr IntKey OldVersionTimeFixed{"OldVersionTimeFixed", Layer::Data};
inline constexpr StringKey kejiLoopData{"kejiLoopData", Layer::Data};
inline constexpr StringKey TimeDataComMap{"TimeDataComMap", Layer::Data};
inline constexpr StringKey MiningBossDataCom_ListData{"MiningBossDataCom_ListData", Layer::Data};
inline constexpr StringKey techType2Level{"techType2Level", Layer::Data};
inline constexpr StringKey tmep_techType2Level{"tmep_techType2Level", Layer::Data};
inline constexpr StringKey rankEndless_techType2Level{"rankEndless_techType2Level", Layer::Data};
// --- data: the boards ---
inline constexpr StringKey towerUid2Level{"towerUid2Level", Layer::Data};
inline constexpr IntKey HavebaseTowerCount{"HavebaseTowerCount", Layer::Data};
inline constexpr IntKey clearbaseTowerCount{"clearbaseTowerCount", Layer::Data};
inline constexpr IntKey unlockedTowerId{"unlockedTowerId", Layer::Data};
inline constexpr StringKey towerArray{"towerArray", Layer::Data};
inline constexpr StringKey buffArray{"buffArray", Layer::Data};
inline constexpr StringKey artifactArray{"artifactArray", Layer::Data};
inline constexpr StringKey atkLevelArray{"atkLevelArray", Layer::Data};
inline constexpr StringKey Endless_towerArray{"Endless_towerArray", Layer::Data};
inline constexpr StringKey Endless_towerArray_BestSave{"Endless_towerArray_BestSave", Layer::Data};
inline constexpr StringKey Endless_BaseTowerCount_BestSave_arr{"Endless_BaseTowerCount_BestSave_arr", Layer::Data};
inline constexpr IntFamily clear_EndlessBaseTowerCount_lv{"clear_EndlessBaseTowerCount_lv", Layer::Data};  // + kind
inline constexpr StringKey bestSaveDps{"bestSaveDps", Layer::Data};
inline constexpr IntKey TowerEndlessData_nowOverUse{"TowerEndlessData_nowOverUse", Layer::Data};
inline constexpr IntKey TowerEndlessData_isContinue{"TowerEndlessData_isContinue", Layer::Data};
inline constexpr IntKey BaseTowerLv{"BaseTowerLv", Layer::Data};
inline constexpr StringKey TowerStarLevel{"TowerStarLevel", Layer::Data};
inline constexpr StringKey RankEndless_towerArray{"RankEndless_towerArray", Layer::Data};
inline constexpr StringKey RankEndless_buffArray{"RankEndless_buffArray", Layer::Data};
inline constexpr StringKey RankEndless_artifactArray{"RankEndless_artifactArray", Layer::Data};
inline constexpr StringKey RankEndless_atkLevelArray{"RankEndless_atkLevelArray", Layer::Data};
inline constexpr StringKey RankEndless_addDpsArray{"RankEndless_addDpsArray", Layer::Data};
inline constexpr StringKey TowerMiningData_towerArray{"TowerMiningData_towerArray", Layer::Data};
inline constexpr StringKey TowerMiningData_buffArray{"TowerMiningData_buffArray", Layer::Data};
inline constexpr StringKey TowerMiningData_artifactArray{"TowerMiningData_artifactArray", Layer::Data};
inline constexpr StringKey TowerMiningData_atkLevelArray{"TowerMiningData_atkLevelArray", Layer::Data};
inline constexpr IntKey TowerMiningData_haveTowerCnt{"TowerMiningData_haveTowerCnt", Layer::Data};
inline constexpr IntKey TowerMiningData_isUse{"TowerMiningData_isUse", Layer::Data};
// Older versions' board counts: only ever removed.
inline constexpr StringKey baseTowerCount{"baseTowerCount", Layer::Data};
inline constexpr StringKey Endless_BaseTowerCount{"Endless_BaseTowerCount", Layer::Data};
// --- data: kept from the older version, read by nothing ---
inline constexpr IntKey diamond{"diamond", Layer::Data};
inline constexpr IntKey adsTicket{"adsTicket", Layer::Data};
inline constexpr IntKey offlineMinute{"offlineMinute", Layer::Data};
inline constexpr IntKey addvimtime{"addvimtime", Layer::Data};
inline constexpr IntKey Timeunit_year{"Timeunit_year", Layer::Data};
inline constexpr IntKey Timeunit_month{"Timeunit_month", Layer::Data};
inline constexpr IntKey Timeunit_day{"Timeunit_day", Layer::Data};
inline constexpr IntKey Timeunit_hour{"Timeunit_hour", Layer::Data};
inline constexpr IntKey Timeunit_minute{"Timeunit_minute", Layer::Data};
inline constexpr IntKey Timeunit_second{"Timeunit_second", Layer::Data};
inline constexpr IntKey ChapterSort{"ChapterSort", Layer::Data};
inline constexpr StringKey UpgradeTime{"UpgradeTime", Layer::Data};
inline constexpr StringKey LastAutoTapTime{"LastAutoTapTime", Layer::Data};
inline constexpr StringKey EndlessBossNowHp{"EndlessBossNowHp", Layer::Data};
inline constexpr FloatKey OutputLeft{"OutputLeft", Layer::Data};

// --- services ---
inline constexpr StringKey onlyPlayerUUID{"onlyPlayerUUID", Layer::Services};

// --- ui ---
inline constexpr IntKey AudioPlaySetting{"AudioPlaySetting", Layer::Ui};  // 1: music off
inline constexpr IntKey SoundSetting{"SoundSetting", Layer::Ui};          // 1: effects off
inline constexpr IntKey Nowpanle{"Nowpanle", Layer::Ui};                  // 1: the battle screen was last
inline constexpr IntKey NotchHeight{"NotchHeight", Layer::Ui};

// --- economy ---
inline constexpr StringKey FactoryData{"FactoryData", Layer::Economy};
inline constexpr StringKey WorkingZorbit{"WorkingZorbit", Layer::Economy};
inline constexpr StringKey LastReceiveTime{"LastReceiveTime", Layer::Economy};
inline constexpr StringKey MiningProduced{"MiningProduced", Layer::Economy};
inline constexpr StringKey MiningAwayCoins{"MiningAwayCoins", Layer::Economy};
inline constexpr StringKey MiningOfflineRecord{"MiningOfflineRecord", Layer::Economy};
inline constexpr IntKey MiningInit{"MiningInit", Layer::Economy};
inline constexpr StringKey actCntRefillTime{"actCntRefillTime", Layer::Economy};
inline constexpr StringKey ShopData{"ShopData", Layer::Economy};
inline constexpr IntKey getGoldPanelAd{"getGoldPanelAd", Layer::Economy};

// --- quests ---
inline constexpr StringKey NewAchievementData{"NewAchievementData", Layer::Quests};
inline constexpr StringKey Ach1{"Ach1", Layer::Quests};  // the older version's achievement list
inline constexpr StringKey QuestSaveData{"QuestSaveData", Layer::Quests};

// --- battle ---
inline constexpr IntKey nextGameStop{"nextGameStop", Layer::Battle};
inline constexpr StringKey EndlesssBossNowHp{"EndlesssBossNowHp", Layer::Battle};
inline constexpr StringKey RankEndlesssBossNowHp{"RankEndlesssBossNowHp", Layer::Battle};
inline constexpr StringKey MiningBoss_isNowPot{"MiningBoss_isNowPot", Layer::Battle};
inline constexpr IntKey MiningComponent_isOver{"MiningComponent_isOver", Layer::Battle};
inline constexpr IntKey MiningComponent_SkillLevel{"MiningComponent_SkillLevel", Layer::Battle};

// --- skills ---
inline constexpr IntKey BiggerZorbit{"BiggerZorbit", Layer::Skills};
inline constexpr StringKey names{"names", Layer::Skills};
inline constexpr StringKey timeRemain{"timeRemain", Layer::Skills};

// --- panels ---
inline constexpr IntKey nextDayIsOk{"nextDayIsOk", Layer::Panels};
inline constexpr IntKey adDayIsOk{"adDayIsOk", Layer::Panels};
inline constexpr IntKey adDayIsOk_IsShow{"adDayIsOk_IsShow", Layer::Panels};
inline constexpr StringKey use_day_reward{"use_day_reward", Layer::Panels};
inline constexpr IntKey GainPowerPanelAd{"GainPowerPanelAd", Layer::Panels};
inline constexpr StringKey ReceiveData{"ReceiveData", Layer::Panels};
inline constexpr IntKey receive_version{"receive_version", Layer::Panels};
inline constexpr IntFamily hechengLock_{"hechengLock_", Layer::Panels};  // + kind
inline constexpr IntKey NameCheck{"NameCheck", Layer::Panels};

// --- tutorial ---
inline constexpr IntKey FirstGame{"FirstGame", Layer::Tutorial};
inline constexpr IntKey TutorialStep{"TutorialStep", Layer::Tutorial};

// Every key and family above, once: what the store's tests check stored files against.
struct Entry {
    std::string_view text;  // a family's prefix
    Kind kind;
    Layer owner;
    bool family;
};
template <Kind K>
constexpr Entry Of(const Key<K>& key) { return {key.text, K, key.owner, false}; }
template <Kind K>
constexpr Entry Of(const Family<K>& family) { return {family.prefix, K, family.owner, true}; }

inline constexpr Entry kAll[] = {
    Of(LockToday),
    Of(LockPermanent),
    Of(MaxChapter),
    Of(NowMaxLevel),
    Of(actCnt),
    Of(MaxAct),
    Of(day),
    Of(dayLoopCnt),
    Of(playerAdCard),
    Of(playerMopUpCard),
    Of(BreakStone),
    Of(population_lv),
    Of(playerPhoto),
    Of(playerPhotoLook_),
    Of(Lichenbei_GetLipi),
    Of(coin),
    Of(sumGetCoin),
    Of(PlayerData_kj_coin),
    Of(dps),
    Of(redPot),
    Of(player_dayGetCnt),
    Of(playerName),
    Of(chapter),
    Of(level),
    Of(chapter_coin),
    Of(chapter_kj_coin),
    Of(chapterIsOver),
    Of(LevelEndless),
    Of(BestLevelEndless),
    Of(LevelRankEndlessData),
    Of(LevelRankEndless_BestLv),
    Of(Cards),
    Of(skillSelectable),
    Of(UnlockProgress),
    Of(OldVersionTimeFixed),
    Of(kejiLoopData),
    Of(TimeDataComMap),
    Of(MiningBossDataCom_ListData),
    Of(techType2Level),
    Of(tmep_techType2Level),
    Of(rankEndless_techType2Level),
    Of(towerUid2Level),
    Of(HavebaseTowerCount),
    Of(clearbaseTowerCount),
    Of(unlockedTowerId),
    Of(towerArray),
    Of(buffArray),
    Of(artifactArray),
    Of(atkLevelArray),
    Of(Endless_towerArray),
    Of(Endless_towerArray_BestSave),
    Of(Endless_BaseTowerCount_BestSave_arr),
    Of(clear_EndlessBaseTowerCount_lv),
    Of(bestSaveDps),
    Of(TowerEndlessData_nowOverUse),
    Of(TowerEndlessData_isContinue),
    Of(BaseTowerLv),
    Of(TowerStarLevel),
    Of(RankEndless_towerArray),
    Of(RankEndless_buffArray),
    Of(RankEndless_artifactArray),
    Of(RankEndless_atkLevelArray),
    Of(RankEndless_addDpsArray),
    Of(TowerMiningData_towerArray),
    Of(TowerMiningData_buffArray),
    Of(TowerMiningData_artifactArray),
    Of(TowerMiningData_atkLevelArray),
    Of(TowerMiningData_haveTowerCnt),
    Of(TowerMiningData_isUse),
    Of(baseTowerCount),
    Of(Endless_BaseTowerCount),
    Of(diamond),
    Of(adsTicket),
    Of(offlineMinute),
    Of(addvimtime),
    Of(Timeunit_year),
    Of(Timeunit_month),
    Of(Timeunit_day),
    Of(Timeunit_hour),
    Of(Timeunit_minute),
    Of(Timeunit_second),
    Of(ChapterSort),
    Of(UpgradeTime),
    Of(LastAutoTapTime),
    Of(EndlessBossNowHp),
    Of(OutputLeft),
    Of(onlyPlayerUUID),
    Of(AudioPlaySetting),
    Of(SoundSetting),
    Of(Nowpanle),
    Of(NotchHeight),
    Of(FactoryData),
    Of(WorkingZorbit),
    Of(LastReceiveTime),
    Of(MiningProduced),
    Of(MiningAwayCoins),
    Of(MiningOfflineRecord),
    Of(MiningInit),
    Of(actCntRefillTime),
    Of(ShopData),
    Of(getGoldPanelAd),
    Of(NewAchievementData),
    Of(Ach1),
    Of(QuestSaveData),
    Of(nextGameStop),
    Of(EndlesssBossNowHp),
    Of(RankEndlesssBossNowHp),
    Of(MiningBoss_isNowPot),
    Of(MiningComponent_isOver),
    Of(MiningComponent_SkillLevel),
    Of(BiggerZorbit),
    Of(names),
    Of(timeRemain),
    Of(nextDayIsOk),
    Of(adDayIsOk),
    Of(adDayIsOk_IsShow),
    Of(use_day_reward),
    Of(GainPowerPanelAd),
    Of(ReceiveData),
    Of(receive_version),
    Of(hechengLock_),
    Of(NameCheck),
    Of(FirstGame),
    Of(TutorialStep),
};

}  // namespace SaveKeys
