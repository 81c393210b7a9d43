// Every panel that some screen opens by name is built from the shipped assets: its template
// loads under the catalogue's path, its root carries a panel class, and it lands on its layer.
#include <gtest/gtest.h>

#include <string>

#include "WorkshopFixture.h"
#include "battle/BattleViews.h"
#include "engine/assets/Template.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "startup/startAnimePanel.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"
#include "ui/panels/BaseUI.h"
#include "ui/panels/UIPath.h"

namespace {

class PanelCatalogue : public WorkshopFixture {};

TEST_F(PanelCatalogue, EveryPanelTheGameOpensIsBuiltFromTheShippedAssets) {
    // The names the game's screens pass to OpenUI. GMPanel, SettingPanel, UfoPanel,
    // useEndlessPanel, endlessStartPanel, JinjiePanel, nowTowerPanel, ChangerZorbitDialog,
    // HintBoxMin and GetGoodsHintBox stay in the catalogue without an opener.
    const char* names[] = {
        "HintBox", "MainPanel", "StartPanel", "PlayerSetPanel", "endlessOverPanel", "GameOverPanel",
        "withdrawPanel", "revivePanel", "gameOverTipsPanel", "SkillAcquiredDialog", "SkillSelectDialog",
        "GainPowerPanel", "playerPanel", "photoPanel", "gameSortPanel", "dayPanel", "composePanel",
        "HandBookDialog", "openHechengPanel", "SelectWorkerDialog", "FactoryUpgradeDialog", "FactoryInfoDialog",
        "getGoldPanel", "startAnimePanel", "LootPanel", "LootOverPanel", "RankEndlessGameOverPanel",
        "MiningGameOverPanel", "EndlessRankPanel", "GlobalRankDialog", "QuestInfoDialog", "QuestPanel",
        "FinishQuestDialog", "OfflineIncomeDialog", "MineShopPanel",
    };
    UIManager& ui = UIManager::Instance();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const UIPath::UIParam* param = UIPath::Find(name);
        ASSERT_NE(param, nullptr) << "not in the catalogue";
        EXPECT_TRUE(ResourceManager::Instance().Load<engine::Template>(param->path)) << "no template at " << param->path;
        const std::size_t errors = logs().Count(engine::LogLevel::Error);
        engine::GameObject* panel = ui.CreateUI(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->GetComponent<BaseUI>(), nullptr) << "its root carries no panel class";
        EXPECT_EQ(panel->name(), name);
        EXPECT_EQ(panel->parent(), ui.LayerRoot(param->layer));
        EXPECT_EQ(logs().Count(engine::LogLevel::Error), errors) << "errors while building it";
        ui.RemoveUI(panel, true);
        StepFrame();
    }
}

}  // namespace
