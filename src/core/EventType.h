// The numbered events of the event bus, each declared once: its number, its name and the
// argument list its raises pass and its handlers take. The numbers are part of the game's
// contract with itself (handlers and raisers meet by them), so values are never renumbered or
// reused. The game raises and subscribes through the checked forms of the bus
// (`Dispatch<EventType::X>(...)`, `Subscribe<EventType::X>(...)`), which do not build when the
// arguments or the handler differ from the declaration here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/EventHandler.h"
#include "core/TypeName.h"

// The other subsystems' types that events carry; only their names are needed here.
class BigInteger;
struct RuntimeFactoryData;
struct RankEndlessGroupRankingList;
enum class TechniqueType : int;
enum class RankEndlessTechniqueType : int;
enum class FunctionType : int;
enum class Achieve : int;
namespace engine {
enum class KeyCode : int;
struct Vec2;
struct Vec2i;
}  // namespace engine

namespace Core::Events {

// The mark of a value that nobody raises or handles: neither a raise nor a handler builds.
struct NotUsed {};

// A technique's level went up: a research technique, or a ranked endless technique bought
// during a ranked trial. One event carries both kinds, so its handlers see every level-up and
// pick the kind they care about.
using TechniqueLevelUp = std::variant<TechniqueType, RankEndlessTechniqueType>;

// The catalogue: EVENT(name, number, signature), in numbering order. The signature is what a
// handler is: void(arguments...) for an ordinary event; a handler with a result (R(...)) is
// subscribed but no raise reaches it; NotUsed for a value nobody raises or handles.
// Handlers take records by const reference; a raise with a text literal passes a std::string.
#define ZORBITS_EVENT_CATALOGUE(EVENT) \
    EVENT(None, 0, NotUsed) \
    EVENT(OnSomeKeyDown, 1, void(engine::KeyCode)) \
    EVENT(OnGameStart, 2, void(int, bool)) \
    EVENT(OnGameOver, 3, void()) \
    EVENT(TouchOnGameOver, 4, void()) \
    EVENT(StartEndless, 5, void(bool)) \
    EVENT(OnEndlessOver, 6, void(bool)) \
    EVENT(RankEndlessStart, 7, void()) \
    EVENT(RankEndlessOver, 8, void()) \
    EVENT(ReopenRankEndless, 9, void()) \
    EVENT(MiningFightingStart, 10, void(engine::Vec2i)) \
    EVENT(MiningFightingOver, 11, void()) \
    EVENT(Battle_OnMonsterBeKilled, 12, void(BigInteger, BigInteger, BigInteger)) \
    EVENT(Battle_OnEnterBossLevel, 13, void(float)) \
    EVENT(Battle_OnExitBossLevel, 14, void()) \
    EVENT(Battle_OnEnterNormalLevel, 15, NotUsed) \
    EVENT(Battle_OnEnterInfiniteMode, 16, void()) \
    EVENT(Battle_OnExitInfiniteMode, 17, void()) \
    EVENT(Battle_OnInfiniteLevelChange, 18, NotUsed) \
    EVENT(Battle_OnTowerLevelUp, 19, void()) \
    EVENT(Battle_OnTechAffectTowerUpdate, 20, void()) \
    EVENT(Battle_OnUfoBuffUpdate, 21, void()) \
    EVENT(Battle_OnRegret, 22, void()) \
    EVENT(Battle_OnReorder, 23, void()) \
    EVENT(Battle_GameLoopStop, 24, void(bool)) \
    EVENT(Battle_OnSaveTowerData, 25, void()) \
    EVENT(Battle_Revive, 26, void()) \
    EVENT(Battle_ChaterOnReorder, 27, void()) \
    EVENT(Battle_OnNextLevel, 28, void()) \
    EVENT(UI_MiningFightingGameOver, 29, void(bool)) \
    EVENT(UI_OnSyncHp, 30, void(BigInteger, BigInteger, float)) \
    EVENT(UI_bossName, 31, void(std::string)) \
    EVENT(UI_bossType, 32, void(std::string)) \
    EVENT(UI_OnChapterUpdate, 33, void()) \
    EVENT(UI_OnLevelUpdate, 34, void(int, bool)) \
    EVENT(UI_OnCoinUpdate, 35, void()) \
    EVENT(UI_OnDiamondUpdate, 36, NotUsed) \
    EVENT(UI_OnAdsTicketUpdate, 37, void()) \
    EVENT(UI_OnDpsUpdate, 38, void()) \
    EVENT(UI_OnOfflineCoinPerMinUpdate, 39, NotUsed) \
    EVENT(UI_OnOfflineRewardUpdate, 40, void()) \
    EVENT(UI_OnUfoAppear, 41, NotUsed) \
    EVENT(UI_OnChaoterTimeStop, 42, void(bool)) \
    EVENT(UI_UpDataTouchCnt, 43, void(int)) \
    EVENT(UI_ShowEndlessOverPanel, 44, void(int, bool)) \
    EVENT(UI_ShowRankEndlessOverPanel, 45, void(int, BigInteger)) \
    EVENT(UI_ShowGameOverPanel, 46, void(bool, int, BigInteger, BigInteger)) \
    EVENT(UI_GameMod, 47, void(bool, int)) \
    EVENT(UI_OnRegret, 48, void(bool)) \
    EVENT(UI_Revive, 49, void()) \
    EVENT(UI_breakStartPanelFight, 50, void()) \
    EVENT(UI_closeStartMainUI, 51, void()) \
    EVENT(UI_closeFightPanel, 52, void()) \
    EVENT(UI_breaKFightPanel, 53, void()) \
    EVENT(UI_closeMiddle, 54, NotUsed) \
    EVENT(UI_actCntUpData, 55, void()) \
    EVENT(UI_TouPhotoUpData, 56, void()) \
    EVENT(UI_PlayerNameUpData, 57, void()) \
    EVENT(UI_SortShow, 58, void()) \
    EVENT(UI_OnRegretBtnShow, 59, void(bool)) \
    EVENT(UI_UpDpsData, 60, void(BigInteger)) \
    EVENT(UI_DayGetOK, 61, void()) \
    EVENT(UI_DayGetOver, 62, void()) \
    EVENT(UI_DayAdOver, 63, void()) \
    EVENT(UI_popUpData, 64, void()) \
    EVENT(UI_HeChengUpData, 65, NotUsed) \
    EVENT(UI_GameNextLevelStop, 66, void()) \
    EVENT(UI_HideTimeTextAndTimeStrip, 67, void()) \
    EVENT(UI_ShowJiNengBtn, 68, void()) \
    EVENT(UI_kejiTimeUp, 69, void(TechniqueType, int)) \
    EVENT(UI_kejiTimeUpOver, 70, void(TechniqueLevelUp)) \
    EVENT(UI_actTimeUpDate, 71, void(int)) \
    EVENT(UI_redPotShow, 72, void(std::string, int)) \
    EVENT(UI_AdCardUpData, 73, void()) \
    EVENT(UI_OnBattlekj_CoinUpdate, 74, void()) \
    EVENT(UI_On_KJ_CoinUpdate, 75, void()) \
    EVENT(UI_showKJGolde, 76, void(bool)) \
    EVENT(UI_showGolde, 77, void(bool)) \
    EVENT(UI_RankEndlessUpFen, 78, void(int)) \
    EVENT(UI_MiningFightingRewardShow, 79, void()) \
    /* Max is an ordinary value in the middle of the list, not a bound. */ \
    EVENT(Max, 80, NotUsed) \
    EVENT(Battle_UseSkill, 81, bool(std::string)) \
    EVENT(Battle_SkillAquired, 82, void(std::vector<int>, bool)) \
    EVENT(Battle_DealDamage, 83, void(BigInteger)) \
    EVENT(Battle_SaveTempBuff, 84, void()) \
    EVENT(Battle_TowerMoveFinish, 85, NotUsed) \
    EVENT(UI_UpdateDiamond, 86, NotUsed) \
    EVENT(UI_UpdateStone, 87, void()) \
    EVENT(UI_OnBattleCoinUpdate, 88, void()) \
    EVENT(UI_RefreshUnlockFactory, 89, void()) \
    EVENT(UI_TapMine, 90, void(engine::Vec2)) \
    EVENT(UI_RefreshUnlockPicture, 91, void()) \
    EVENT(UI_EnterStartPanel, 92, void()) \
    EVENT(UI_RefreshUnlockSlot, 93, void(RuntimeFactoryData)) \
    EVENT(UI_UnlockFactorySlot, 94, void(RuntimeFactoryData)) \
    EVENT(BattleStart, 95, void()) \
    EVENT(SceneLoaded, 96, NotUsed) \
    EVENT(OnClickNextStep, 97, void()) \
    EVENT(Battle_CountDownStop, 98, void(bool)) \
    EVENT(TutorialSmallStep, 99, void()) \
    EVENT(Battle_ToggleNextGameStop, 100, void(bool)) \
    EVENT(TowerCompose, 101, void()) \
    EVENT(ClickStone, 102, void()) \
    EVENT(SkillPanelOpen, 103, void()) \
    EVENT(TutorialBigStepFinished, 104, void()) \
    EVENT(UI_OpenLCBPanel, 105, void()) \
    EVENT(SaveTutorial, 106, void()) \
    EVENT(ReceiveLCB, 107, void()) \
    EVENT(OnEnterHCPanel, 108, void()) \
    EVENT(OnEndlessStart, 109, void()) \
    EVENT(OnEndlessOverPanelShow, 110, void()) \
    EVENT(OnEnterXYPanel, 111, void()) \
    EVENT(OnEnterMiningPanel, 112, void()) \
    EVENT(OpenWorkerSelectDialog, 113, void()) \
    EVENT(SelectWorker, 114, void(int)) \
    EVENT(ChooseWorker, 115, void()) \
    EVENT(SkillSelected, 116, void()) \
    EVENT(AutoTap, 117, void()) \
    EVENT(ClickLockPanel, 118, void(std::string)) \
    EVENT(UpGradeZorbit, 119, void()) \
    EVENT(TutorialTap, 120, void()) \
    EVENT(OnlineRefreshTime, 121, void()) \
    EVENT(EndlessRequeseCallback, 122, void(RankEndlessGroupRankingList)) \
    EVENT(RefreshAchievementItem, 123, void(Achieve)) \
    EVENT(EndlessMineUIEvent, 124, NotUsed) \
    EVENT(RefreshEndlessMineStep, 125, NotUsed) \
    EVENT(RefreshEndlessMineLevel, 126, NotUsed) \
    EVENT(OnOncoverRoom, 127, NotUsed) \
    EVENT(RefreshEndlessMineMoveStep, 128, NotUsed) \
    EVENT(ChallengeMineBoss, 129, NotUsed) \
    EVENT(OnOpenEndlessMinePanel, 130, NotUsed) \
    EVENT(RefreshEndlessMineReward, 131, NotUsed) \
    EVENT(FollowPosition, 132, void()) \
    EVENT(RefreshQuestItem, 133, void()) \
    EVENT(ToggleUpgrade, 134, NotUsed) \
    EVENT(RefreshStone, 135, void()) \
    EVENT(RefreshStarLevel, 136, void(int)) \
    EVENT(CloseExistDialog, 137, void()) \
    /* What a lower layer tells whoever listens above it, and forgets. */ \
    EVENT(AchievementProgress, 138, void(Achieve, std::string)) \
    EVENT(OfflineIncomeReady, 139, void(std::int64_t, double)) \
    EVENT(ShowTip, 140, void(std::string)) \
    EVENT(AdShowing, 141, void()) \
    EVENT(AdClosed, 142, void()) \
    EVENT(AdRewarded, 143, void()) \
    EVENT(TrackAnalytics, 144, void(std::string, nlohmann::json)) \
    EVENT(FeatureUnlocked, 145, void(FunctionType))

#define ZORBITS_EVENT_VALUE(name, number, signature) name = number,
enum class EventType : std::int32_t { ZORBITS_EVENT_CATALOGUE(ZORBITS_EVENT_VALUE) };
#undef ZORBITS_EVENT_VALUE

#define ZORBITS_EVENT_COUNT(name, number, signature) +1
inline constexpr int kEventTypeCount = 0 ZORBITS_EVENT_CATALOGUE(ZORBITS_EVENT_COUNT);
#undef ZORBITS_EVENT_COUNT

// The declared handler type of an event: EventSignature<EventType::OnGameStart> is void(int, bool).
template <EventType E>
struct EventDeclaration;
#define ZORBITS_EVENT_DECLARATION(name, number, signature) \
    template <>                                           \
    struct EventDeclaration<EventType::name> {            \
        using Signature = signature;                      \
    };
ZORBITS_EVENT_CATALOGUE(ZORBITS_EVENT_DECLARATION)
#undef ZORBITS_EVENT_DECLARATION
template <EventType E>
using EventSignature = typename EventDeclaration<E>::Signature;

namespace detail {
template <class Sig, class... Ts>
struct RaiseMatches : std::false_type {};
template <class... Args, class... Ts>
struct RaiseMatches<void(Args...), Ts...> : std::is_same<void(Args...), void(EventArg<Ts>...)> {};

template <class Sig>
struct IsHandlerSignature : std::true_type {};
template <>
struct IsHandlerSignature<NotUsed> : std::false_type {};
}  // namespace detail

// A raise of E with arguments of these types builds: the types, as handlers take them, are the
// declared ones, in the same order (an int64_t is not an int, a double not a float).
template <EventType E, class... Ts>
concept RaisableWith = detail::RaiseMatches<EventSignature<E>, Ts...>::value;

// A handler of this type (result and argument list, arguments decayed) may subscribe to E.
template <EventType E, class Sig>
concept HandledBy = detail::IsHandlerSignature<EventSignature<E>>::value && std::is_same_v<EventSignature<E>, Sig>;

// How the catalogue and the logs write an argument type: the foundation's types by these
// words, the enumerations and records of other subsystems by their own names.
template <class T>
struct ArgumentWord {
    static std::string Text() { return ShortTypeName(typeid(T)); }
};
#define ZORBITS_ARGUMENT_WORD(type, word)           \
    template <>                                     \
    struct ArgumentWord<type> {                     \
        static std::string Text() { return word; } \
    };
ZORBITS_ARGUMENT_WORD(bool, "bool")
ZORBITS_ARGUMENT_WORD(std::int32_t, "int")
ZORBITS_ARGUMENT_WORD(std::int64_t, "64-bit integer")
ZORBITS_ARGUMENT_WORD(float, "float")
ZORBITS_ARGUMENT_WORD(double, "double")
ZORBITS_ARGUMENT_WORD(std::string, "text")
ZORBITS_ARGUMENT_WORD(nlohmann::json, "JSON")
ZORBITS_ARGUMENT_WORD(BigInteger, "big integer")
ZORBITS_ARGUMENT_WORD(std::vector<int>, "int array")
ZORBITS_ARGUMENT_WORD(engine::Vec2, "2-D vector")
ZORBITS_ARGUMENT_WORD(engine::Vec2i, "2-D integer vector")
ZORBITS_ARGUMENT_WORD(engine::KeyCode, "key code")
// Named here too: the catalogue needs no more of them than their names.
ZORBITS_ARGUMENT_WORD(TechniqueType, "TechniqueType")
ZORBITS_ARGUMENT_WORD(RankEndlessTechniqueType, "RankEndlessTechniqueType")
ZORBITS_ARGUMENT_WORD(FunctionType, "FunctionType")
ZORBITS_ARGUMENT_WORD(Achieve, "Achieve")
ZORBITS_ARGUMENT_WORD(RuntimeFactoryData, "RuntimeFactoryData")
ZORBITS_ARGUMENT_WORD(RankEndlessGroupRankingList, "RankEndlessGroupRankingList")
#undef ZORBITS_ARGUMENT_WORD

// Either of several kinds: "A or B".
template <class... Kinds>
struct ArgumentWord<std::variant<Kinds...>> {
    static std::string Text() {
        std::string words;
        ((words += (words.empty() ? "" : " or ") + ArgumentWord<Kinds>::Text()), ...);
        return words;
    }
};

// An argument list in those words ("int, text"; "none").
template <class... Args>
std::string DescribeArguments() {
    std::string words;
    ((words += (words.empty() ? "" : ", ") + ArgumentWord<Args>::Text()), ...);
    return words.empty() ? "none" : words;
}

// One row of the catalogue: the value, its identifier, its argument list as text ("none" for
// an event without arguments, "not used" for a value nobody raises or handles) and the
// identity of the argument list a raise must have (null when no raise reaches a handler).
struct EventTypeInfo {
    EventType type;
    std::string_view name;
    std::string_view arguments;
    SignatureId raise;
};

// Every value in numbering order.
std::span<const EventTypeInfo> EventTypeCatalogue();
// The identifier of a value ("OnGameStart"); an out-of-range number gives an empty view.
std::string_view EventTypeName(EventType type);

}  // namespace Core::Events
