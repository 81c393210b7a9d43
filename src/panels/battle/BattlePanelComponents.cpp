// The battle screens' component names for templates.
#include "panels/battle/BattlePanelComponents.h"

#include "engine/object/ComponentType.h"
#include "panels/battle/BossCountdownMono.h"
#include "panels/battle/ChapterNode.h"
#include "panels/battle/FightPanel.h"
#include "panels/battle/GameOverPanel.h"
#include "panels/battle/HpProgressMono.h"
#include "panels/battle/HudReadouts.h"
#include "panels/battle/LootOverPanel.h"
#include "panels/battle/LootPanel.h"
#include "panels/battle/MainPanel.h"
#include "panels/battle/MiningGameOverPanel.h"
#include "panels/battle/RankEndlessGameOverPanel.h"
#include "panels/battle/Tower_Dps_UI.h"
#include "panels/battle/endlessOverPanel.h"
#include "panels/battle/endlessStartPanel.h"
#include "panels/battle/gameOverTipsPanel.h"
#include "panels/battle/gameSortPanel.h"
#include "panels/battle/nowTowerPanel.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "panels/battle/rank/GlobalRankDialog.h"
#include "panels/battle/rank/RankItem.h"
#include "panels/battle/rank/ScoreDialog.h"
#include "panels/battle/revivePanel.h"
#include "panels/battle/useEndlessPanel.h"
#include "panels/battle/withdrawPanel.h"

// Ties the battle screens' component classes to the text names that templates know them by, one
// RegisterComponent call per class. The whole list sits in the initialiser of a local static, so
// the first call of RegisterAll does the work and later calls pass straight through. A new
// component needs its header included above and its own line inside the lambda.
void BattlePanelComponents::RegisterAll() {
    // The language runs this initialiser once, even when threads arrive together: the others wait
    // until it has finished. Should a registration throw, the static stays uninitialised and the
    // next call starts the list again from the top.
    static const bool done = [] {
        using engine::RegisterComponent;
        RegisterComponent<MainPanel>(MainPanel::kName);
        // The compiler checks the class but not the text beside it. Renaming a class therefore
        // leaves its registered name unchanged, and a misspelt name still builds.
        RegisterComponent<Tower_Dps_UI>("Tower_Dps_UI");
        RegisterComponent<ChapterNode>("ChapterNode");
        // heads-up display
        RegisterComponent<BossCountdownMono>("BossCountdownMono");
        RegisterComponent<HpProgressMono>("HpProgressMono");
        RegisterComponent<CoinMono>("CoinMono");
        RegisterComponent<KJCoinMono>("KJCoinMono");
        RegisterComponent<DpsMono>("DpsMono");
        RegisterComponent<ChapterMono>("ChapterMono");
        RegisterComponent<OfflineRewardMono>("OfflineRewardMono");
        RegisterComponent<AdsTicketMono>("AdsTicketMono");
        RegisterComponent<LevelMono>("LevelMono");
        RegisterComponent<BaseTowerNumMono>("BaseTowerNumMono");
        // battle dialogs and result screens
        RegisterComponent<revivePanel>("revivePanel");
        RegisterComponent<withdrawPanel>("withdrawPanel");
        RegisterComponent<gameSortPanel>("gameSortPanel");
        RegisterComponent<GameOverPanel>("GameOverPanel");
        RegisterComponent<gameOverTipsPanel>("gameOverTipsPanel");
        RegisterComponent<endlessOverPanel>("endlessOverPanel");
        RegisterComponent<RankEndlessGameOverPanel>("RankEndlessGameOverPanel");
        RegisterComponent<MiningGameOverPanel>("MiningGameOverPanel");
        // start screen
        RegisterComponent<FightPanel>("FightPanel");
        RegisterComponent<LootPanel>("LootPanel");
        RegisterComponent<LootOverPanel>("LootOverPanel");
        RegisterComponent<endlessStartPanel>("endlessStartPanel");
        RegisterComponent<useEndlessPanel>("useEndlessPanel");
        RegisterComponent<nowTowerPanel>("nowTowerPanel");
        // leaderboard
        RegisterComponent<EndlessRankPanel>("EndlessRankPanel");
        RegisterComponent<GlobalRankDialog>("GlobalRankDialog");
        RegisterComponent<RankItem>("RankItem");
        RegisterComponent<ScoreDialog>("ScoreDialog");
        // The value means nothing by itself; the static needs something to be initialised with,
        // and the cast to void below keeps compilers from warning about an unused variable.
        return true;
    }();
    (void)done;
}
