// The panel catalogue's entries.
#include "ui/panels/UIPath.h"

namespace {

using Layer = UIPath::UILayer;

// Copies a local array into rows keyed by panel name, keeping the array's order. A new panel needs
// one more entry here before Find can return its template and layer. The spelling of a name
// matters: "endlessOverPanel" starts with a small letter and "GameOverPanel" with a capital, and
// callers must match that.
TableRows<std::string, UIPath::UIParam> Build() {
    TableRows<std::string, UIPath::UIParam> rows("UIPath");
    const struct {
        // The key callers look a panel up by. No name occurs twice in the array, so each one leads
        // to a single template and layer.
        const char* name;
        // Only Normal and HintBox are used by the entries; none is placed on Tips.
        Layer layer;
        // The folder does not decide the layer: under "mainpanel", GameOverPanel is a HintBox
        // entry while endlessOverPanel is a Normal one. The last part of the path need not equal
        // the name either, so neither can be derived from the other.
        const char* path;
    } entries[] = {
        {"GMPanel", Layer::HintBox, "ui_prefab/panel/GMPanel"},
        {"HintBox", Layer::HintBox, "ui_prefab/common/HintBox"},
        {"MainPanel", Layer::Normal, "ui_prefab/panel/MainPanel"},
        {"SettingPanel", Layer::Normal, "ui_prefab/panel/SettingPanel"},
        {"UfoPanel", Layer::Normal, "ui_prefab/panel/UfoPanel"},
        {"StartPanel", Layer::Normal, "ui_prefab/panel/StartPanel"},
        {"PlayerSetPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/PlayerSetPanel"},
        {"endlessOverPanel", Layer::Normal, "ui_prefab/panel/mainpanel/endlessOverPanel"},
        {"GameOverPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/GameOverPanel"},
        {"withdrawPanel", Layer::Normal, "ui_prefab/panel/mainpanel/withdrawPanel"},
        {"revivePanel", Layer::HintBox, "ui_prefab/panel/mainpanel/revivePanel"},
        {"gameOverTipsPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/gameOverTipsPanel"},
        {"useEndlessPanel", Layer::Normal, "ui_prefab/panel/mainpanel/useEndlessPanel"},
        // The class behind this entry is SkillAquiredDialog; the catalogue name is what
        // the screens open.
        {"SkillAcquiredDialog", Layer::HintBox, "ui_prefab/panel/mainpanel/SkillAcquiredDialog"},
        {"endlessStartPanel", Layer::HintBox, "ui_prefab/panel/startpanel/endlessStartPanel"},
        {"JinjiePanel", Layer::HintBox, "ui_prefab/panel/startpanel/JinjiePanel"},
        {"SkillSelectDialog", Layer::HintBox, "ui_prefab/panel/mainpanel/SkillSelectDialog"},
        {"nowTowerPanel", Layer::Normal, "ui_prefab/panel/startpanel/nowTowerPanel"},
        {"GainPowerPanel", Layer::HintBox, "ui_prefab/panel/startpanel/GainPowerPanel"},
        {"playerPanel", Layer::Normal, "ui_prefab/panel/startpanel/playerPanel"},
        {"photoPanel", Layer::Normal, "ui_prefab/panel/startpanel/photoPanel"},
        {"gameSortPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/gameSortPanel"},
        {"dayPanel", Layer::Normal, "ui_prefab/panel/startpanel/dayPanel"},
        {"ChangerZorbitDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/ChangerZorbitDialog"},
        {"composePanel", Layer::HintBox, "ui_prefab/panel/startpanel/xueyuan/composePanel"},
        {"HandBookDialog", Layer::HintBox, "ui_prefab/panel/startpanel/Achivement/HandBookDialog"},
        {"openHechengPanel", Layer::Normal, "ui_prefab/panel/startpanel/xueyuan/openHechengPanel"},
        {"SelectWorkerDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/SelectWorkerDialog"},
        {"FactoryUpgradeDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/FactoryUpgradeDialog"},
        {"FactoryInfoDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/FactoryInfoDialog"},
        {"HintBoxMin", Layer::HintBox, "ui_prefab/common/HintBoxMin"},
        {"GetGoodsHintBox", Layer::HintBox, "ui_prefab/common/GetGoodsHintBox"},
        {"getGoldPanel", Layer::HintBox, "ui_prefab/panel/startpanel/getGoldPanel"},
        {"MineShopPanel", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/MineShopPanel"},
        {"startAnimePanel", Layer::Normal, "ui_prefab/panel/startAnimePanel"},
        {"LootPanel", Layer::Normal, "ui_prefab/panel/startpanel/LootPanel"},
        {"LootOverPanel", Layer::Normal, "ui_prefab/panel/startpanel/LootOverPanel"},
        {"RankEndlessGameOverPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/RankEndlessGameOverPanel"},
        {"MiningGameOverPanel", Layer::HintBox, "ui_prefab/panel/mainpanel/MiningGameOverPanel"},
        {"EndlessRankPanel", Layer::HintBox, "ui_prefab/panel/startpanel/EndlessRankPanel/EndlessRankPanel"},
        {"GlobalRankDialog", Layer::HintBox, "ui_prefab/panel/startpanel/EndlessRankPanel/GlobalRankDialog"},
        {"QuestInfoDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/Explore/QuestInfoDialog"},
        // The quest screen's template carries the explore screen's name.
        {"QuestPanel", Layer::Normal, "ui_prefab/panel/startpanel/WorkShop/Explore/ExplorePanel"},
        {"FinishQuestDialog", Layer::HintBox, "ui_prefab/panel/startpanel/WorkShop/Explore/FinishQuestDialog"},
        {"OfflineIncomeDialog", Layer::HintBox, "ui_prefab/panel/OfflineIncomeDialog"},
    };
    // The count comes from the array itself, so adding or removing an entry needs no number
    // changed here.
    rows.Reserve(std::size(entries));
    // UIParam takes the path first and the layer second, the reverse of the array's columns.
    // "MainPanel" thus becomes {"ui_prefab/panel/MainPanel", Normal}. The literals are copied into
    // strings here, so the rows do not depend on the local array after Build returns.
    for (const auto& e : entries) rows.Add(e.name, UIPath::UIParam{e.path, e.layer});
    return rows;
}

}  // namespace

const TableRows<std::string, UIPath::UIParam>& UIPath::Catalogue() {
    // A static local is initialised on the first call, and the language lets one thread do it
    // while others wait. Code that runs during start-up in another source file can therefore use
    // the catalogue without depending on initialisation order, and the returned reference stays
    // valid until the program's statics are destroyed.
    static const TableRows<std::string, UIParam> rows = Build();
    return rows;
}

// The table's keys are std::string, so the view is copied into a temporary that lives until the
// lookup returns; the caller's text need not outlast the call.
const UIPath::UIParam* UIPath::Find(std::string_view name) { return Catalogue().Find(std::string(name)); }
