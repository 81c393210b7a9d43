// The numbered events of the event bus. The numbers are part of the game's contract with
// itself (handlers and raisers meet by them), so values are never renumbered or reused.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Core::Events {

// Declaration order is numbering order. Max is an ordinary value in the middle of the list,
// not a bound: the values after it were added later and keep their numbers.
// The trailing comment of each value is the argument list its raises pass and its handlers
// take; a raise reaches a handler only when both lists are exactly the same. The words stand
// for these types: bool, int (std::int32_t), 64-bit integer (std::int64_t), float, double;
// text: std::string (a raise with a string literal counts as one); JSON: nlohmann::json; big integer: BigInteger; int array: std::vector<int>; 2-D vector:
// engine::Vec2; 2-D integer vector: engine::Vec2i; key code: engine::KeyCode; the
// enumerations and records of other subsystems by their own names (handlers take records by
// const reference).
enum class EventType : std::int32_t {
    None = 0,                             // not used
    OnSomeKeyDown = 1,                    // key code
    OnGameStart = 2,                      // int, bool
    OnGameOver = 3,                       // none
    TouchOnGameOver = 4,                  // none
    StartEndless = 5,                     // bool
    OnEndlessOver = 6,                    // bool
    RankEndlessStart = 7,                 // none
    RankEndlessOver = 8,                  // none
    ReopenRankEndless = 9,                // none
    MiningFightingStart = 10,             // 2-D integer vector
    MiningFightingOver = 11,              // none
    Battle_OnMonsterBeKilled = 12,        // big integer, big integer, big integer
    Battle_OnEnterBossLevel = 13,         // float
    Battle_OnExitBossLevel = 14,          // none
    Battle_OnEnterNormalLevel = 15,       // not used
    Battle_OnEnterInfiniteMode = 16,      // none
    Battle_OnExitInfiniteMode = 17,       // none
    Battle_OnInfiniteLevelChange = 18,    // not used
    Battle_OnTowerLevelUp = 19,           // none
    Battle_OnTechAffectTowerUpdate = 20,  // none
    Battle_OnUfoBuffUpdate = 21,          // none
    Battle_OnRegret = 22,                 // none
    Battle_OnReorder = 23,                // none
    Battle_GameLoopStop = 24,             // bool
    Battle_OnSaveTowerData = 25,          // none
    Battle_Revive = 26,                   // none
    Battle_ChaterOnReorder = 27,          // none
    Battle_OnNextLevel = 28,              // none
    UI_MiningFightingGameOver = 29,       // bool
    UI_OnSyncHp = 30,                     // big integer, big integer, float
    UI_bossName = 31,                     // text
    UI_bossType = 32,                     // text
    UI_OnChapterUpdate = 33,              // none
    UI_OnLevelUpdate = 34,                // int, bool
    UI_OnCoinUpdate = 35,                 // none
    UI_OnDiamondUpdate = 36,              // not used
    UI_OnAdsTicketUpdate = 37,            // none
    UI_OnDpsUpdate = 38,                  // none
    UI_OnOfflineCoinPerMinUpdate = 39,    // not used
    UI_OnOfflineRewardUpdate = 40,        // none
    UI_OnUfoAppear = 41,                  // not used
    UI_OnChaoterTimeStop = 42,            // bool
    UI_UpDataTouchCnt = 43,               // int
    UI_ShowEndlessOverPanel = 44,         // int, bool
    UI_ShowRankEndlessOverPanel = 45,     // int, big integer
    UI_ShowGameOverPanel = 46,            // bool, int, big integer, big integer
    UI_GameMod = 47,                      // bool, int
    UI_OnRegret = 48,                     // bool
    UI_Revive = 49,                       // none
    UI_breakStartPanelFight = 50,         // none
    UI_closeStartMainUI = 51,             // none
    UI_closeFightPanel = 52,              // none
    UI_breaKFightPanel = 53,              // none
    UI_closeMiddle = 54,                  // not used
    UI_actCntUpData = 55,                 // none
    UI_TouPhotoUpData = 56,               // none
    UI_PlayerNameUpData = 57,             // none
    UI_SortShow = 58,                     // none
    UI_OnRegretBtnShow = 59,              // bool
    UI_UpDpsData = 60,                    // big integer
    UI_DayGetOK = 61,                     // none
    UI_DayGetOver = 62,                   // none
    UI_DayAdOver = 63,                    // none
    UI_popUpData = 64,                    // none
    UI_HeChengUpData = 65,                // not used
    UI_GameNextLevelStop = 66,            // none
    UI_HideTimeTextAndTimeStrip = 67,     // none
    UI_ShowJiNengBtn = 68,                // none
    UI_kejiTimeUp = 69,                   // TechniqueType, int
    UI_kejiTimeUpOver = 70,               // TechniqueType or RankEndlessTechniqueType
    UI_actTimeUpDate = 71,                // int
    UI_redPotShow = 72,                   // text, int
    UI_AdCardUpData = 73,                 // none
    UI_OnBattlekj_CoinUpdate = 74,        // none
    UI_On_KJ_CoinUpdate = 75,             // none
    UI_showKJGolde = 76,                  // bool
    UI_showGolde = 77,                    // bool
    UI_RankEndlessUpFen = 78,             // int
    UI_MiningFightingRewardShow = 79,     // none
    Max = 80,                             // not used
    Battle_UseSkill = 81,                 // text, returns bool
    Battle_SkillAquired = 82,             // int array, bool
    Battle_DealDamage = 83,               // big integer
    Battle_SaveTempBuff = 84,             // none
    Battle_TowerMoveFinish = 85,          // not used
    UI_UpdateDiamond = 86,                // not used
    UI_UpdateStone = 87,                  // none
    UI_OnBattleCoinUpdate = 88,           // none
    UI_RefreshUnlockFactory = 89,         // none
    UI_TapMine = 90,                      // 2-D vector
    UI_RefreshUnlockPicture = 91,         // none
    UI_EnterStartPanel = 92,              // none
    UI_RefreshUnlockSlot = 93,            // RuntimeFactoryData
    UI_UnlockFactorySlot = 94,            // RuntimeFactoryData
    BattleStart = 95,                     // none
    SceneLoaded = 96,                     // not used
    OnClickNextStep = 97,                 // none
    Battle_CountDownStop = 98,            // bool
    TutorialSmallStep = 99,               // none
    Battle_ToggleNextGameStop = 100,      // bool
    TowerCompose = 101,                   // none
    ClickStone = 102,                     // none
    SkillPanelOpen = 103,                 // none
    TutorialBigStepFinished = 104,        // none
    UI_OpenLCBPanel = 105,                // none
    SaveTutorial = 106,                   // none
    ReceiveLCB = 107,                     // none
    OnEnterHCPanel = 108,                 // none
    OnEndlessStart = 109,                 // none
    OnEndlessOverPanelShow = 110,         // none
    OnEnterXYPanel = 111,                 // none
    OnEnterMiningPanel = 112,             // none
    OpenWorkerSelectDialog = 113,         // none
    SelectWorker = 114,                   // int
    ChooseWorker = 115,                   // none
    SkillSelected = 116,                  // none
    AutoTap = 117,                        // none
    ClickLockPanel = 118,                 // text
    UpGradeZorbit = 119,                  // none
    TutorialTap = 120,                    // none
    OnlineRefreshTime = 121,              // none
    EndlessRequeseCallback = 122,         // RankEndlessGroupRankingList
    RefreshAchievementItem = 123,         // Achieve
    EndlessMineUIEvent = 124,             // not used
    RefreshEndlessMineStep = 125,         // not used
    RefreshEndlessMineLevel = 126,        // not used
    OnOncoverRoom = 127,                  // not used
    RefreshEndlessMineMoveStep = 128,     // not used
    ChallengeMineBoss = 129,              // not used
    OnOpenEndlessMinePanel = 130,         // not used
    RefreshEndlessMineReward = 131,       // not used
    FollowPosition = 132,                 // none
    RefreshQuestItem = 133,               // none
    ToggleUpgrade = 134,                  // not used
    RefreshStone = 135,                   // none
    RefreshStarLevel = 136,               // int
    CloseExistDialog = 137,               // none
    // What a lower layer tells whoever listens above it, and forgets.
    AchievementProgress = 138,            // Achieve, text
    OfflineIncomeReady = 139,             // 64-bit integer, double
    ShowTip = 140,                        // text
    AdShowing = 141,                      // none
    AdClosed = 142,                       // none
    AdRewarded = 143,                     // none
    TrackAnalytics = 144,                 // text, JSON
    FeatureUnlocked = 145,                // FunctionType
};

inline constexpr int kEventTypeCount = 146;

// One row of the catalogue: the value, its identifier and its argument list as text
// ("none" for an event without arguments, "not used" for a value nobody raises or handles).
struct EventTypeInfo {
    EventType type;
    std::string_view name;
    std::string_view arguments;
};

// Every value in numbering order.
std::span<const EventTypeInfo> EventTypeCatalogue();
// The identifier of a value ("OnGameStart"); an out-of-range number gives an empty view.
std::string_view EventTypeName(EventType type);

}  // namespace Core::Events
