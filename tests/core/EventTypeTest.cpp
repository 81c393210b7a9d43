// The event catalogue: every value keeps its number, name and argument list.
#include "core/EventType.h"

#include <string_view>

#include <gtest/gtest.h>

using Core::Events::EventType;

namespace {

struct Row {
    EventType type;
    int number;
    std::string_view name;
    std::string_view arguments;
};

// Raisers and handlers meet by these numbers and argument lists; a change to one of them
// silently disconnects them.
constexpr Row kRows[] = {
    {EventType::None, 0, "None", "not used"},
    {EventType::OnSomeKeyDown, 1, "OnSomeKeyDown", "key code"},
    {EventType::OnGameStart, 2, "OnGameStart", "int, bool"},
    {EventType::OnGameOver, 3, "OnGameOver", "none"},
    {EventType::TouchOnGameOver, 4, "TouchOnGameOver", "none"},
    {EventType::StartEndless, 5, "StartEndless", "bool"},
    {EventType::OnEndlessOver, 6, "OnEndlessOver", "bool"},
    {EventType::RankEndlessStart, 7, "RankEndlessStart", "none"},
    {EventType::RankEndlessOver, 8, "RankEndlessOver", "none"},
    {EventType::ReopenRankEndless, 9, "ReopenRankEndless", "none"},
    {EventType::MiningFightingStart, 10, "MiningFightingStart", "2-D integer vector"},
    {EventType::MiningFightingOver, 11, "MiningFightingOver", "none"},
    {EventType::Battle_OnMonsterBeKilled, 12, "Battle_OnMonsterBeKilled", "big integer, big integer, big integer"},
    {EventType::Battle_OnEnterBossLevel, 13, "Battle_OnEnterBossLevel", "float"},
    {EventType::Battle_OnExitBossLevel, 14, "Battle_OnExitBossLevel", "none"},
    {EventType::Battle_OnEnterNormalLevel, 15, "Battle_OnEnterNormalLevel", "not used"},
    {EventType::Battle_OnEnterInfiniteMode, 16, "Battle_OnEnterInfiniteMode", "none"},
    {EventType::Battle_OnExitInfiniteMode, 17, "Battle_OnExitInfiniteMode", "none"},
    {EventType::Battle_OnInfiniteLevelChange, 18, "Battle_OnInfiniteLevelChange", "not used"},
    {EventType::Battle_OnTowerLevelUp, 19, "Battle_OnTowerLevelUp", "none"},
    {EventType::Battle_OnTechAffectTowerUpdate, 20, "Battle_OnTechAffectTowerUpdate", "none"},
    {EventType::Battle_OnUfoBuffUpdate, 21, "Battle_OnUfoBuffUpdate", "none"},
    {EventType::Battle_OnRegret, 22, "Battle_OnRegret", "none"},
    {EventType::Battle_OnReorder, 23, "Battle_OnReorder", "none"},
    {EventType::Battle_GameLoopStop, 24, "Battle_GameLoopStop", "bool"},
    {EventType::Battle_OnSaveTowerData, 25, "Battle_OnSaveTowerData", "none"},
    {EventType::Battle_Revive, 26, "Battle_Revive", "none"},
    {EventType::Battle_ChaterOnReorder, 27, "Battle_ChaterOnReorder", "none"},
    {EventType::Battle_OnNextLevel, 28, "Battle_OnNextLevel", "none"},
    {EventType::UI_MiningFightingGameOver, 29, "UI_MiningFightingGameOver", "bool"},
    {EventType::UI_OnSyncHp, 30, "UI_OnSyncHp", "big integer, big integer, float"},
    {EventType::UI_bossName, 31, "UI_bossName", "text"},
    {EventType::UI_bossType, 32, "UI_bossType", "text"},
    {EventType::UI_OnChapterUpdate, 33, "UI_OnChapterUpdate", "none"},
    {EventType::UI_OnLevelUpdate, 34, "UI_OnLevelUpdate", "int, bool"},
    {EventType::UI_OnCoinUpdate, 35, "UI_OnCoinUpdate", "none"},
    {EventType::UI_OnDiamondUpdate, 36, "UI_OnDiamondUpdate", "not used"},
    {EventType::UI_OnAdsTicketUpdate, 37, "UI_OnAdsTicketUpdate", "none"},
    {EventType::UI_OnDpsUpdate, 38, "UI_OnDpsUpdate", "none"},
    {EventType::UI_OnOfflineCoinPerMinUpdate, 39, "UI_OnOfflineCoinPerMinUpdate", "not used"},
    {EventType::UI_OnOfflineRewardUpdate, 40, "UI_OnOfflineRewardUpdate", "none"},
    {EventType::UI_OnUfoAppear, 41, "UI_OnUfoAppear", "not used"},
    {EventType::UI_OnChaoterTimeStop, 42, "UI_OnChaoterTimeStop", "bool"},
    {EventType::UI_UpDataTouchCnt, 43, "UI_UpDataTouchCnt", "int"},
    {EventType::UI_ShowEndlessOverPanel, 44, "UI_ShowEndlessOverPanel", "int, bool"},
    {EventType::UI_ShowRankEndlessOverPanel, 45, "UI_ShowRankEndlessOverPanel", "int, big integer"},
    {EventType::UI_ShowGameOverPanel, 46, "UI_ShowGameOverPanel", "bool, int, big integer, big integer"},
    {EventType::UI_GameMod, 47, "UI_GameMod", "bool, int"},
    {EventType::UI_OnRegret, 48, "UI_OnRegret", "bool"},
    {EventType::UI_Revive, 49, "UI_Revive", "none"},
    {EventType::UI_breakStartPanelFight, 50, "UI_breakStartPanelFight", "none"},
    {EventType::UI_closeStartMainUI, 51, "UI_closeStartMainUI", "none"},
    {EventType::UI_closeFightPanel, 52, "UI_closeFightPanel", "none"},
    {EventType::UI_breaKFightPanel, 53, "UI_breaKFightPanel", "none"},
    {EventType::UI_closeMiddle, 54, "UI_closeMiddle", "not used"},
    {EventType::UI_actCntUpData, 55, "UI_actCntUpData", "none"},
    {EventType::UI_TouPhotoUpData, 56, "UI_TouPhotoUpData", "none"},
    {EventType::UI_PlayerNameUpData, 57, "UI_PlayerNameUpData", "none"},
    {EventType::UI_SortShow, 58, "UI_SortShow", "none"},
    {EventType::UI_OnRegretBtnShow, 59, "UI_OnRegretBtnShow", "bool"},
    {EventType::UI_UpDpsData, 60, "UI_UpDpsData", "big integer"},
    {EventType::UI_DayGetOK, 61, "UI_DayGetOK", "none"},
    {EventType::UI_DayGetOver, 62, "UI_DayGetOver", "none"},
    {EventType::UI_DayAdOver, 63, "UI_DayAdOver", "none"},
    {EventType::UI_popUpData, 64, "UI_popUpData", "none"},
    {EventType::UI_HeChengUpData, 65, "UI_HeChengUpData", "not used"},
    {EventType::UI_GameNextLevelStop, 66, "UI_GameNextLevelStop", "none"},
    {EventType::UI_HideTimeTextAndTimeStrip, 67, "UI_HideTimeTextAndTimeStrip", "none"},
    {EventType::UI_ShowJiNengBtn, 68, "UI_ShowJiNengBtn", "none"},
    {EventType::UI_kejiTimeUp, 69, "UI_kejiTimeUp", "TechniqueType, int"},
    {EventType::UI_kejiTimeUpOver, 70, "UI_kejiTimeUpOver", "TechniqueType or RankEndlessTechniqueType"},
    {EventType::UI_actTimeUpDate, 71, "UI_actTimeUpDate", "int"},
    {EventType::UI_redPotShow, 72, "UI_redPotShow", "text, int"},
    {EventType::UI_AdCardUpData, 73, "UI_AdCardUpData", "none"},
    {EventType::UI_OnBattlekj_CoinUpdate, 74, "UI_OnBattlekj_CoinUpdate", "none"},
    {EventType::UI_On_KJ_CoinUpdate, 75, "UI_On_KJ_CoinUpdate", "none"},
    {EventType::UI_showKJGolde, 76, "UI_showKJGolde", "bool"},
    {EventType::UI_showGolde, 77, "UI_showGolde", "bool"},
    {EventType::UI_RankEndlessUpFen, 78, "UI_RankEndlessUpFen", "int"},
    {EventType::UI_MiningFightingRewardShow, 79, "UI_MiningFightingRewardShow", "none"},
    {EventType::Max, 80, "Max", "not used"},
    {EventType::Battle_UseSkill, 81, "Battle_UseSkill", "text, returns bool"},
    {EventType::Battle_SkillAquired, 82, "Battle_SkillAquired", "int array, bool"},
    {EventType::Battle_DealDamage, 83, "Battle_DealDamage", "big integer"},
    {EventType::Battle_SaveTempBuff, 84, "Battle_SaveTempBuff", "none"},
    {EventType::Battle_TowerMoveFinish, 85, "Battle_TowerMoveFinish", "not used"},
    {EventType::UI_UpdateDiamond, 86, "UI_UpdateDiamond", "not used"},
    {EventType::UI_UpdateStone, 87, "UI_UpdateStone", "none"},
    {EventType::UI_OnBattleCoinUpdate, 88, "UI_OnBattleCoinUpdate", "none"},
    {EventType::UI_RefreshUnlockFactory, 89, "UI_RefreshUnlockFactory", "none"},
    {EventType::UI_TapMine, 90, "UI_TapMine", "2-D vector"},
    {EventType::UI_RefreshUnlockPicture, 91, "UI_RefreshUnlockPicture", "none"},
    {EventType::UI_EnterStartPanel, 92, "UI_EnterStartPanel", "none"},
    {EventType::UI_RefreshUnlockSlot, 93, "UI_RefreshUnlockSlot", "RuntimeFactoryData"},
    {EventType::UI_UnlockFactorySlot, 94, "UI_UnlockFactorySlot", "RuntimeFactoryData"},
    {EventType::BattleStart, 95, "BattleStart", "none"},
    {EventType::SceneLoaded, 96, "SceneLoaded", "not used"},
    {EventType::OnClickNextStep, 97, "OnClickNextStep", "none"},
    {EventType::Battle_CountDownStop, 98, "Battle_CountDownStop", "bool"},
    {EventType::TutorialSmallStep, 99, "TutorialSmallStep", "none"},
    {EventType::Battle_ToggleNextGameStop, 100, "Battle_ToggleNextGameStop", "bool"},
    {EventType::TowerCompose, 101, "TowerCompose", "none"},
    {EventType::ClickStone, 102, "ClickStone", "none"},
    {EventType::SkillPanelOpen, 103, "SkillPanelOpen", "none"},
    {EventType::TutorialBigStepFinished, 104, "TutorialBigStepFinished", "none"},
    {EventType::UI_OpenLCBPanel, 105, "UI_OpenLCBPanel", "none"},
    {EventType::SaveTutorial, 106, "SaveTutorial", "none"},
    {EventType::ReceiveLCB, 107, "ReceiveLCB", "none"},
    {EventType::OnEnterHCPanel, 108, "OnEnterHCPanel", "none"},
    {EventType::OnEndlessStart, 109, "OnEndlessStart", "none"},
    {EventType::OnEndlessOverPanelShow, 110, "OnEndlessOverPanelShow", "none"},
    {EventType::OnEnterXYPanel, 111, "OnEnterXYPanel", "none"},
    {EventType::OnEnterMiningPanel, 112, "OnEnterMiningPanel", "none"},
    {EventType::OpenWorkerSelectDialog, 113, "OpenWorkerSelectDialog", "none"},
    {EventType::SelectWorker, 114, "SelectWorker", "int"},
    {EventType::ChooseWorker, 115, "ChooseWorker", "none"},
    {EventType::SkillSelected, 116, "SkillSelected", "none"},
    {EventType::AutoTap, 117, "AutoTap", "none"},
    {EventType::ClickLockPanel, 118, "ClickLockPanel", "text"},
    {EventType::UpGradeZorbit, 119, "UpGradeZorbit", "none"},
    {EventType::TutorialTap, 120, "TutorialTap", "none"},
    {EventType::OnlineRefreshTime, 121, "OnlineRefreshTime", "none"},
    {EventType::EndlessRequeseCallback, 122, "EndlessRequeseCallback", "RankEndlessGroupRankingList"},
    {EventType::RefreshAchievementItem, 123, "RefreshAchievementItem", "Achieve"},
    {EventType::EndlessMineUIEvent, 124, "EndlessMineUIEvent", "not used"},
    {EventType::RefreshEndlessMineStep, 125, "RefreshEndlessMineStep", "not used"},
    {EventType::RefreshEndlessMineLevel, 126, "RefreshEndlessMineLevel", "not used"},
    {EventType::OnOncoverRoom, 127, "OnOncoverRoom", "not used"},
    {EventType::RefreshEndlessMineMoveStep, 128, "RefreshEndlessMineMoveStep", "not used"},
    {EventType::ChallengeMineBoss, 129, "ChallengeMineBoss", "not used"},
    {EventType::OnOpenEndlessMinePanel, 130, "OnOpenEndlessMinePanel", "not used"},
    {EventType::RefreshEndlessMineReward, 131, "RefreshEndlessMineReward", "not used"},
    {EventType::FollowPosition, 132, "FollowPosition", "none"},
    {EventType::RefreshQuestItem, 133, "RefreshQuestItem", "none"},
    {EventType::ToggleUpgrade, 134, "ToggleUpgrade", "not used"},
    {EventType::RefreshStone, 135, "RefreshStone", "none"},
    {EventType::RefreshStarLevel, 136, "RefreshStarLevel", "int"},
    {EventType::CloseExistDialog, 137, "CloseExistDialog", "none"},
    {EventType::AchievementProgress, 138, "AchievementProgress", "Achieve, text"},
    {EventType::OfflineIncomeReady, 139, "OfflineIncomeReady", "64-bit integer, double"},
    {EventType::ShowTip, 140, "ShowTip", "text"},
    {EventType::AdShowing, 141, "AdShowing", "none"},
    {EventType::AdClosed, 142, "AdClosed", "none"},
    {EventType::AdRewarded, 143, "AdRewarded", "none"},
    {EventType::TrackAnalytics, 144, "TrackAnalytics", "text, JSON"},
    {EventType::FeatureUnlocked, 145, "FeatureUnlocked", "FunctionType"},
};

TEST(EventType, EveryValueHasItsNumberNameAndArguments) {
    const auto catalogue = Core::Events::EventTypeCatalogue();
    ASSERT_EQ(std::size(kRows), 146u);
    ASSERT_EQ(catalogue.size(), std::size(kRows));
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.type), row.number);
        const auto& entry = catalogue[row.number];
        EXPECT_EQ(entry.type, row.type);
        EXPECT_EQ(entry.name, row.name);
        EXPECT_EQ(entry.arguments, row.arguments);
        EXPECT_EQ(Core::Events::EventTypeName(row.type), row.name);
    }
}

TEST(EventType, MaxIsAnOrdinaryValueInTheMiddle) {
    EXPECT_EQ(static_cast<int>(EventType::Max), 80);
    EXPECT_GT(static_cast<int>(EventType::CloseExistDialog), static_cast<int>(EventType::Max));
    EXPECT_EQ(Core::Events::EventTypeName(static_cast<EventType>(146)), "");
    EXPECT_EQ(Core::Events::EventTypeName(static_cast<EventType>(-1)), "");
}

}  // namespace
