// FactoryUpgradeDialog: the next level, its price and the upgrade.
#include "panels/workshop/FactoryUpgradeDialog.h"

#include "core/CommonMethod.h"
#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkshopUi.h"
#include "tables/Table_factory.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;
using WorkshopUi::IntArg;
using WorkshopUi::LevelRow;

// The dialog shows what one factory's next level brings and starts that upgrade. Opening stores
// the factory id from the arguments and compares the table rows of the current and next level, and
// the id then tells the click handler which factory to upgrade. The mine is fetched anew on each
// call and not kept, so both paths cope with there being none. Only a successful start or the
// close button closes the dialog from here; a refused upgrade leaves it open.
void FactoryUpgradeDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("titleText", &FactoryUpgradeDialog::titleText)
        .Ref("levelText", &FactoryUpgradeDialog::levelText)
        .Ref("outputText", &FactoryUpgradeDialog::outputText)
        .Ref("costText", &FactoryUpgradeDialog::costText)
        .Ref("timeText", &FactoryUpgradeDialog::timeText)
        .Ref("upgradeBtn", &FactoryUpgradeDialog::upgradeBtn)
        .Ref("closeBtn", &FactoryUpgradeDialog::closeBtn);
}

void FactoryUpgradeDialog::OnUICreate() {
    BindClick(upgradeBtn, this, &FactoryUpgradeDialog::OnClickUpgrade);
    BindClick(closeBtn, this, &FactoryUpgradeDialog::OnClickClose);
}

// The title is set before the level rows are checked, so it appears in both outcomes. Each outcome
// also sets every other text and the upgrade button's visibility, so nothing from an earlier
// opening can remain.
void FactoryUpgradeDialog::OnUIOpen(UICallback, UIArgs args) {
    factoryId = IntArg(args, 0);
    SoundManager::Instance().PlaySound(kPopupSound);
    const Mining* mining = EconomyManager::Instance().mining();
    const RuntimeFactoryData* f = mining ? mining->GetFactory(factoryId) : nullptr;
    SetText(titleText, WorkshopUi::FactoryName(factoryId) + " 升级");
    const Table_factory::Data* row = f ? LevelRow(factoryId, f->level) : nullptr;
    // Stays null when the table has no row for level + 1, which is one of the ways the last level
    // is recognised.
    const Table_factory::Data* next = f ? LevelRow(factoryId, f->level + 1) : nullptr;
    // A missing row and an upgrade cost of "-1" both count as fully upgraded. An unknown factory
    // takes this branch too, with an empty level text.
    if (!row || !next || row->upgradeCost == "-1") {
        SetText(levelText, f ? "Lv." + std::to_string(f->level) : "");
        SetText(outputText, "已满级");
        SetText(costText, "");
        SetText(timeText, "");
        SetActive(upgradeBtn, false);
        return;
    }
    // Reaching this line means row is set, which needs f and therefore mining, so the pointer
    // needs no further check.
    const std::int64_t now = mining->GetFactoryOutput(factoryId);
    // Only the level's own share of the output is swapped. With 1500 now, 1000 from this level and
    // 1200 from the next, after is 1700 and the text shows +200.
    const std::int64_t after = now - row->output + next->output;
    SetText(levelText, "Lv." + std::to_string(row->level) + "  →  Lv." + std::to_string(next->level));
    // What the level adds, beside the output now: at a rounded "1.8M/h" an output after the
    // upgrade would often read the same.
    SetText(outputText, "产出 " + WorkshopUi::PerHour(now) + "  升级后 +" + WorkshopUi::PerHour(after - now));
    SetText(costText, "花费 " + FormatAmount(row->upgradeCost));
    SetText(timeText, "耗时 " + CommonMethod::FormatHhMmSs(static_cast<float>(row->upgradeSeconds)));
    SetActive(upgradeBtn, true);
}

void FactoryUpgradeDialog::OnClickUpgrade() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Mining* mining = EconomyManager::Instance().mining();
    if (!mining) return;
    // Checked before StartUpgrade because every false result from that call is reported as a lack
    // of coins; a running timer needs its own tip.
    if (mining->UpgradeSecondsLeft(factoryId) > 0) {
        TipsManager::Instance().ShowTip("正在升级中");
        return;
    }
    if (!mining->StartUpgrade(factoryId)) {
        TipsManager::Instance().ShowTip("金币不足");
        return;
    }
    TipsManager::Instance().ShowTip("开始升级");
    Close(true);
}

void FactoryUpgradeDialog::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

