// FactoryInfoDialog: a factory's output, part by part.
#include "panels/workshop/FactoryInfoDialog.h"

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

using namespace ProgressionUi;
using WorkshopUi::IntArg;
using WorkshopUi::LevelRow;

// Shows the breakdown of one factory's output as it stands when the dialog opens. OnUIOpen takes
// the factory id from the arguments, reads the factory and its workers from the mine and the level
// figures from the table, and fills the texts in one pass. Nothing redraws them afterwards, so a
// change in the mine shows only on the next opening.
void FactoryInfoDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("titleText", &FactoryInfoDialog::titleText)
        .Ref("baseText", &FactoryInfoDialog::baseText)
        .Ref("workersText", &FactoryInfoDialog::workersText)
        .Ref("totalText", &FactoryInfoDialog::totalText)
        .Ref("nextText", &FactoryInfoDialog::nextText)
        .Ref("closeBtn", &FactoryInfoDialog::closeBtn);
}

void FactoryInfoDialog::OnUICreate() { BindClick(closeBtn, this, &FactoryInfoDialog::OnClickClose); }

void FactoryInfoDialog::OnUIOpen(UICallback, UIArgs args) {
    const int id = IntArg(args, 0);
    SoundManager::Instance().PlaySound(kPopupSound);
    const Mining* mining = EconomyManager::Instance().mining();
    const RuntimeFactoryData* f = mining ? mining->GetFactory(id) : nullptr;
    SetText(titleText, WorkshopUi::FactoryName(id));
    // The title needs only the id and is already set; with no mine or no such factory the other
    // texts stay as they were.
    if (!f) return;
    const Table_factory::Data* row = LevelRow(id, f->level);
    SetText(baseText, "基础收益：" + WorkshopUi::PerSecond(row ? row->output : 0));
    std::string workers;
    const auto it = mining->Workers().find(id);
    for (int i = 0; i < f->slots; ++i) {
        // A factory may have no entry in the workers map, or a list shorter than its slots. Both
        // cases give -1, so every open slot still gets a line. With 3 slots and a list of 2, the
        // third reads "工位3：空闲".
        const int type = it != mining->Workers().end() && static_cast<std::size_t>(i) < it->second.size()
                             ? it->second[static_cast<std::size_t>(i)]
                             : -1;
        if (!workers.empty()) workers += "\n";
        workers += "工位" + std::to_string(i + 1) + "：";
        // Only kinds above 0 are workers; 0 and -1 both count as a free slot.
        workers += type > 0 ? WorkshopUi::ZorbitName(type) + " +" + WorkshopUi::PerSecond(WorkshopUi::WorkerOutput(type))
                            : std::string("空闲");
    }
    SetText(workersText, f->isUnlock ? workers : std::string("工厂未解锁"));
    // The total is the mine's own figure and not the sum of the lines above.
    SetText(totalText, "总收益：" + WorkshopUi::PerSecond(mining->GetFactoryOutput(id)));
    const Table_factory::Data* next = LevelRow(id, f->level + 1);
    // The next level is shown only if its row exists and the factory is below the level limit; at
    // the limit the text says so whatever the lookup found.
    SetText(nextText, next && f->level < Table_factory::kLevelsPerFactory
                          ? "达到lv." + std::to_string(f->level + 1) + "基础收益：" + WorkshopUi::PerSecond(next->output)
                          : std::string("已满级"));
}

void FactoryInfoDialog::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}
