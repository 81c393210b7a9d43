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

// Used as a template argument, which makes the names of each kind separate types.
// LockUtility::Store shows the effect: its SetInt takes an IntName, so passing it
// LockToday("Shop"), a StringName, does not build, and its two HasKey overloads are told apart by
// the kind of key alone.
enum class Kind { Int, String, Float };

// The layers of the game, lowest first.
enum class Layer { Core, Data, Services, Ui, Economy, Quests, Battle, Skills, Panels, Tutorial, Startup };

// A key's text as the store takes it: a key of the list, or one member of a family of the list.
template <Kind K>
class Name {
public:
    // The view is worked out on each call instead of being kept, because a kept view into m_owned
    // would go wrong when the Name is copied or moved: short strings live inside the string object
    // itself. For a family member the result points into this Name, so it must not be used after
    // the Name is gone. For a plain key it points at the key's fixed text. An empty m_owned is
    // what marks a plain key; each prefix in the list has at least one character, so a family
    // member's text is never empty.
    std::string_view text() const { return m_owned.empty() ? m_fixed : std::string_view(m_owned); }

private:
    // The constructors are private, so a Name with text comes only from a Key or a Family (or as a
    // copy of such a Name). A bare string given to the store therefore does not build, which is
    // what ties the store's calls to the list.
    template <Kind>
    friend struct Key;
    // Family needs the same access for the constructor that takes an owned string, since its texts
    // are put together at run time.
    template <Kind>
    friend struct Family;
    // Keeps only a view and copies nothing, so the characters must outlive the Name. The keys of
    // the list meet this because their texts are string literals, which last as long as the
    // program.
    explicit constexpr Name(std::string_view fixed) : m_fixed(fixed) {}
    // For text built on the spot: the string is taken by value and moved in, so the Name keeps its
    // own characters alive. m_fixed stays empty and text() does not look at it.
    explicit Name(std::string owned) : m_owned(std::move(owned)) {}

    // The text of a plain key; empty for a family member.
    std::string_view m_fixed;
    // The text of a family member; empty for a plain key, which thus needs no allocation when it
    // is passed to the store.
    std::string m_owned;
};

// One key of the list.
template <Kind K>
struct Key {
    // Repeats the template argument as a member, so generic code that has only the key's type can
    // read its kind.
    static constexpr Kind kind = K;
    // Equal to the variable's own name, because the declaring macro fills it from that name: coin
    // holds "coin". The conversion to a Name passes on this view alone.
    std::string_view text;
    // Not carried into the Name, so the store cannot see which layer owns the key it is given; the
    // owner is there to be read from the key itself or from kAll.
    Layer owner;

    // The store's parameter: a key of the list converts to its name.
    operator Name<K>() const { return Name<K>(text); }
};

// Keys that share a beginning and end in a number or a name: "population_lv" + kind.
template <Kind K>
struct Family {
    static constexpr Kind kind = K;
    // Joined to the suffix with nothing in between, so any separator has to be part of the prefix:
    // playerPhotoLook_(3) gives "playerPhotoLook_3", while population_lv(3) gives
    // "population_lv3". A Family has no conversion to a Name, so the bare prefix cannot be passed
    // to the store by mistake; it has to be called with a suffix first.
    std::string_view prefix;
    // One owner for the whole family, whatever the suffix.
    Layer owner;

    // Plain decimal digits with no padding, so 7 gives "7" and 12 gives "12"; stored keys depend
    // on this form. The temporary string turns into a string_view, which selects the overload
    // below rather than this one again, and it lives until that call has copied its characters.
    Name<K> operator()(int n) const { return (*this)(std::to_string(n)); }
    // The suffix is taken as it comes, unchecked. For chapter 3, level 5, slot 2,
    // Lichenbei_GetLipi("3_5_2") gives "Lichenbei_GetLipi3_5_2". An empty suffix gives the prefix
    // alone, and two callers that use the same suffix share one stored value; for the locks this
    // means that two actions with the same lock name share one lock.
    Name<K> operator()(std::string_view suffix) const {
        // An owned copy of the prefix to append to, since a view cannot grow and the shared prefix
        // must stay as it is.
        std::string text(prefix);
        text += suffix;
        // Moved in, so the Name owns the joined text and can outlive both this call and the
        // caller's suffix.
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

// Each key once: its kind, its name (which is its text in stored files) and the layer that owns
// it. The declarations below and the list of them all are made from this.
#define ZORBITS_SAVE_KEYS(X) \
    /* --- core --- */                                                                         \
    /* Lock moments, "yyyy-MM-dd HH:mm:ss", and once-ever locks (1), after the lock's name. */ \
    X(StringFamily, LockToday, Core)                                                           \
    X(IntFamily, LockPermanent, Core)                                                          \
    /* --- data: the player --- */                                                             \
    X(IntKey, MaxChapter, Data)                                                                \
    X(IntKey, NowMaxLevel, Data)                                                               \
    X(IntKey, actCnt, Data)                                                                    \
    X(IntKey, MaxAct, Data)                                                                    \
    X(IntKey, day, Data)                                                                       \
    X(IntKey, dayLoopCnt, Data)                                                                \
    X(IntKey, playerAdCard, Data)                                                              \
    X(IntKey, playerMopUpCard, Data)                                                           \
    X(IntKey, BreakStone, Data)                                                                \
    X(IntFamily, population_lv, Data) /* + unit level */                                       \
    X(IntKey, playerPhoto, Data)                                                               \
    X(IntFamily, playerPhotoLook_, Data) /* + photo id */                                      \
    /* + "<chapter>_<level>_<slot>" of a milestone; slot 1 free, 2 advert. */                  \
    X(IntFamily, Lichenbei_GetLipi, Data)                                                      \
    X(StringKey, coin, Data)                                                                   \
    X(StringKey, sumGetCoin, Data)                                                             \
    X(StringKey, PlayerData_kj_coin, Data)                                                     \
    X(StringKey, dps, Data)                                                                    \
    X(StringKey, redPot, Data)                                                                 \
    X(StringKey, player_dayGetCnt, Data)                                                       \
    X(StringKey, playerName, Data)                                                             \
    /* --- data: the level in progress and the modes' records --- */                           \
    X(IntKey, chapter, Data)                                                                   \
    X(IntKey, level, Data)                                                                     \
    X(StringKey, chapter_coin, Data)                                                           \
    X(StringKey, chapter_kj_coin, Data)                                                        \
    X(StringKey, chapterIsOver, Data)                                                          \
    X(IntKey, LevelEndless, Data)                                                              \
    X(IntKey, BestLevelEndless, Data)                                                          \
    X(IntKey, LevelRankEndlessData, Data)                                                      \
    X(IntKey, LevelRankEndless_BestLv, Data)                                                   \
    X(StringKey, Cards, Data)                                                                  \
    X(IntKey, skillSelectable, Data)                                                           \
    X(IntKey, UnlockProgress, Data)                                                            \
    X(IntKey, OldVersionTimeFixed, Data)                                                       \
    X(StringKey, kejiLoopData, Data)                                                           \
    X(StringKey, TimeDataComMap, Data)                                                         \
    X(StringKey, MiningBossDataCom_ListData, Data)                                             \
    X(StringKey, techType2Level, Data)                                                         \
    X(StringKey, tmep_techType2Level, Data)                                                    \
    X(StringKey, rankEndless_techType2Level, Data)                                             \
    /* --- data: the boards --- */                                                             \
    X(StringKey, towerUid2Level, Data)                                                         \
    X(IntKey, HavebaseTowerCount, Data)                                                        \
    X(IntKey, clearbaseTowerCount, Data)                                                       \
    X(IntKey, unlockedTowerId, Data)                                                           \
    X(StringKey, towerArray, Data)                                                             \
    X(StringKey, buffArray, Data)                                                              \
    X(StringKey, artifactArray, Data)                                                          \
    X(StringKey, atkLevelArray, Data)                                                          \
    X(StringKey, Endless_towerArray, Data)                                                     \
    X(StringKey, Endless_towerArray_BestSave, Data)                                            \
    X(StringKey, Endless_BaseTowerCount_BestSave_arr, Data)                                    \
    X(IntFamily, clear_EndlessBaseTowerCount_lv, Data) /* + kind */                            \
    X(StringKey, bestSaveDps, Data)                                                            \
    X(IntKey, TowerEndlessData_nowOverUse, Data)                                               \
    X(IntKey, TowerEndlessData_isContinue, Data)                                               \
    X(IntKey, BaseTowerLv, Data)                                                               \
    X(StringKey, TowerStarLevel, Data)                                                         \
    X(StringKey, RankEndless_towerArray, Data)                                                 \
    X(StringKey, RankEndless_buffArray, Data)                                                  \
    X(StringKey, RankEndless_artifactArray, Data)                                              \
    X(StringKey, RankEndless_atkLevelArray, Data)                                              \
    X(StringKey, RankEndless_addDpsArray, Data)                                                \
    X(StringKey, TowerMiningData_towerArray, Data)                                             \
    X(StringKey, TowerMiningData_buffArray, Data)                                              \
    X(StringKey, TowerMiningData_artifactArray, Data)                                          \
    X(StringKey, TowerMiningData_atkLevelArray, Data)                                          \
    X(IntKey, TowerMiningData_haveTowerCnt, Data)                                              \
    X(IntKey, TowerMiningData_isUse, Data)                                                     \
    /* Older versions' board counts: only ever removed. */                                     \
    X(StringKey, baseTowerCount, Data)                                                         \
    X(StringKey, Endless_BaseTowerCount, Data)                                                 \
    /* --- data: kept from the older version, read by nothing --- */                           \
    X(IntKey, diamond, Data)                                                                   \
    X(IntKey, adsTicket, Data)                                                                 \
    X(IntKey, offlineMinute, Data)                                                             \
    X(IntKey, addvimtime, Data)                                                                \
    X(IntKey, Timeunit_year, Data)                                                             \
    X(IntKey, Timeunit_month, Data)                                                            \
    X(IntKey, Timeunit_day, Data)                                                              \
    X(IntKey, Timeunit_hour, Data)                                                             \
    X(IntKey, Timeunit_minute, Data)                                                           \
    X(IntKey, Timeunit_second, Data)                                                           \
    X(IntKey, ChapterSort, Data)                                                               \
    X(StringKey, UpgradeTime, Data)                                                            \
    X(StringKey, LastAutoTapTime, Data)                                                        \
    X(StringKey, EndlessBossNowHp, Data)                                                       \
    X(FloatKey, OutputLeft, Data)                                                              \
    /* --- services --- */                                                                     \
    X(StringKey, onlyPlayerUUID, Services)                                                     \
    /* --- ui --- */                                                                           \
    X(IntKey, AudioPlaySetting, Ui) /* 1: music off */                                         \
    X(IntKey, SoundSetting, Ui) /* 1: effects off */                                           \
    X(IntKey, Nowpanle, Ui) /* 1: the battle screen was last */                                \
    X(IntKey, NotchHeight, Ui)                                                                 \
    /* --- economy --- */                                                                      \
    X(StringKey, FactoryData, Economy)                                                         \
    X(StringKey, WorkingZorbit, Economy)                                                       \
    X(StringKey, LastReceiveTime, Economy)                                                     \
    X(StringKey, MiningProduced, Economy)                                                      \
    X(StringKey, MiningAwayCoins, Economy)                                                     \
    X(StringKey, MiningOfflineRecord, Economy)                                                 \
    X(IntKey, MiningInit, Economy)                                                             \
    X(StringKey, actCntRefillTime, Economy)                                                    \
    X(StringKey, ShopData, Economy)                                                            \
    X(IntKey, getGoldPanelAd, Economy)                                                         \
    /* --- quests --- */                                                                       \
    X(StringKey, NewAchievementData, Quests)                                                   \
    X(StringKey, Ach1, Quests) /* the older version's achievement list */                      \
    X(StringKey, QuestSaveData, Quests)                                                        \
    /* --- battle --- */                                                                       \
    X(IntKey, nextGameStop, Battle)                                                            \
    X(StringKey, EndlesssBossNowHp, Battle)                                                    \
    X(StringKey, RankEndlesssBossNowHp, Battle)                                                \
    X(StringKey, MiningBoss_isNowPot, Battle)                                                  \
    X(IntKey, MiningComponent_isOver, Battle)                                                  \
    X(IntKey, MiningComponent_SkillLevel, Battle)                                              \
    /* --- skills --- */                                                                       \
    X(IntKey, BiggerZorbit, Skills)                                                            \
    X(StringKey, names, Skills)                                                                \
    X(StringKey, timeRemain, Skills)                                                           \
    /* --- panels --- */                                                                       \
    X(IntKey, nextDayIsOk, Panels)                                                             \
    X(IntKey, adDayIsOk, Panels)                                                               \
    X(IntKey, adDayIsOk_IsShow, Panels)                                                        \
    X(StringKey, use_day_reward, Panels)                                                       \
    X(IntKey, GainPowerPanelAd, Panels)                                                        \
    X(StringKey, ReceiveData, Panels)                                                          \
    X(IntKey, receive_version, Panels)                                                         \
    X(IntFamily, hechengLock_, Panels) /* + kind */                                            \
    X(IntKey, NameCheck, Panels)                                                               \
    /* --- tutorial --- */                                                                     \
    X(IntKey, FirstGame, Tutorial)                                                             \
    X(IntKey, TutorialStep, Tutorial)

// Turns one row into one constant. X(StringKey, coin, Data) becomes: inline constexpr StringKey
// coin{"coin", Layer::Data}; with the text made from the name by the # operator. Renaming a row
// therefore changes the stored key as well, and values saved under the old name are no longer
// found. The braces fill the fields by position, so Key and Family must both keep their text or
// prefix first and the owner second. Being inline, each constant is one object shared by all
// source files that include this header.
#define ZORBITS_DECLARE_SAVE_KEY(Type, name, layer) inline constexpr Type name{#name, Layer::layer};
// Expands the whole list inside the namespace, so callers write SaveKeys::coin. A name listed
// twice does not build, since it would define the same constant again. The notes among the rows
// have to stay block comments: a line comment would run on through the backslash at its end and
// swallow the rows after it. Each row but the last needs that backslash, or the list ends there.
ZORBITS_SAVE_KEYS(ZORBITS_DECLARE_SAVE_KEY)
#undef ZORBITS_DECLARE_SAVE_KEY

// Every key and family of the list: what the store's tests check stored files against.
struct Entry {
    std::string_view text;  // a family's prefix
    // The kind as a plain value instead of a template argument, which is what lets keys of
    // different types stand in one array.
    Kind kind;
    // Copied from the key, so a check over the list can group or filter rows by layer without
    // naming each key.
    Layer owner;
    // Tells how to compare text with a stored key. When true, text is only the beginning:
    // "population_lv3" belongs to population_lv. When false, the whole key has to be equal;
    // comparing beginnings there would confuse keys, as "chapter" also begins "chapter_coin" and
    // "day" also begins "dayLoopCnt".
    bool family;
};
// The two overloads let the list macro write Of(name) for any row: the compiler picks by the
// constant's type and works out K from it. Both are constexpr so that kAll can be built at compile
// time. The values go in by position, so a change to the order of Entry's fields has to be made in
// both overloads too.
template <Kind K>
constexpr Entry Of(const Key<K>& key) { return {key.text, K, key.owner, false}; }
// The family's counterpart: the prefix takes the place of the text and the flag is true, so
// LockToday is listed as "LockToday", String, Core, true.
template <Kind K>
constexpr Entry Of(const Family<K>& family) { return {family.prefix, K, family.owner, true}; }

// Only the name is used, because the constant it refers to already holds the kind, text and owner.
// Each row ends in a comma, the last one too, which an array's braces allow.
#define ZORBITS_LIST_SAVE_KEY(Type, name, layer) Of(name),
// Has to come after the declarations, since each element is read from a constant defined there.
// The length is worked out from the rows and the order is that of the list, so a new row shows up
// here with no second edit. There is no end marker; go through it with a range loop or std::size.
// The texts are views of string literals, so an Entry can be copied and kept freely.
inline constexpr Entry kAll[] = {ZORBITS_SAVE_KEYS(ZORBITS_LIST_SAVE_KEY)};
#undef ZORBITS_LIST_SAVE_KEY

}  // namespace SaveKeys
