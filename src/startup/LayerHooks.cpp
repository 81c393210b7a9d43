/*
 * Runs the hook installers of the separate modules in one fixed sequence, from analytics to the
 * tutorial, and keeps no state of its own; a module left out of this list is not pulled into the
 * program by it.
 */
#include "startup/LayerHooks.h"

#include "economy/Mining.h"
#include "economy/Shop.h"
#include "panels/battle/BattlePanelComponents.h"
#include "panels/quests/QuestScreens.h"
#include "panels/workshop/WorkshopComponents.h"
#include "quests/AchievementData.h"
#include "quests/QuestManager.h"
#include "services/AnalyticsUtil.h"
#include "skills/SkillManager.h"
#include "tutorial/TutorialManager.h"

void InstallLayerHooks() {
    AnalyticsUtil::InstallPlayerHooks();
    Mining::InstallLayerHooks();
    Shop::InstallLayerHooks();
    AchievementData::InstallLayerHooks();
    QuestManager::InstallLayerHooks();
    SkillManager::InstallLayerHooks();
    BattlePanelComponents::InstallLayerHooks();
    QuestScreens::InstallLayerHooks();
    WorkshopComponents::InstallHooks();
    TutorialManager::InstallLayerHooks();
}
