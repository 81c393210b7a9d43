// SelectWorkerDialog: the rows, the pick and its confirmation.
#include "panels/workshop/SelectWorkerDialog.h"

#include <algorithm>
#include <any>

#include "core/Const.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "economy/RuntimeFactoryData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkerItem.h"
#include "panels/workshop/WorkshopUi.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

using WorkshopUi::IntArg;

// Lets the player put a Zorbit to work in one factory slot, swap it or take it out. OnUIOpen reads
// the factory and slot, then BuildRows fills the list and ShowInfo previews the factory's output.
// A tapped row only changes `selection`; the mine is changed by OnClickChoose or OnClickRemove,
// through SetWorker. UI_RefreshUnlockSlot redraws the rows and the preview while the dialog is
// open, and Close or OnDestroy ends that subscription.
void SelectWorkerDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("content", &SelectWorkerDialog::content)
        .Ref("titleText", &SelectWorkerDialog::titleText)
        .Ref("infoText", &SelectWorkerDialog::infoText)
        .Ref("chooseBtn", &SelectWorkerDialog::chooseBtn)
        .Ref("removeBtn", &SelectWorkerDialog::removeBtn)
        .Ref("closeBtn", &SelectWorkerDialog::closeBtn);
}

void SelectWorkerDialog::OnUICreate() {
    BindClick(chooseBtn, this, &SelectWorkerDialog::OnClickChoose);
    BindClick(removeBtn, this, &SelectWorkerDialog::OnClickRemove);
    BindClick(closeBtn, this, &SelectWorkerDialog::OnClickClose);
    m_onRefreshSlot =
        EventManager::Instance().Subscribe<EventType::UI_RefreshUnlockSlot>(this, &SelectWorkerDialog::OnRefreshSlot);
}

void SelectWorkerDialog::OnUIOpen(UICallback, UIArgs args) {
    factoryId = IntArg(args, 0);
    slot = IntArg(args, 1);
    // Cleared before BuildRows and ShowInfo, which both read it, so a pick from an earlier opening
    // is not carried over.
    selection = -1;
    SoundManager::Instance().PlaySound(kPopupSound);
    SetText(titleText, WorkshopUi::FactoryName(factoryId) + " 工位" + std::to_string(slot + 1));
    BuildRows();
    ShowInfo();
    // The rows are where they will be drawn before anyone points at them.
    RebuildLayout(content.Get());
    EventManager::Instance().Dispatch<EventType::OpenWorkerSelectDialog>();
}

int SelectWorkerDialog::CurrentWorker() const {
    const Mining* mining = EconomyManager::Instance().mining();
    if (!mining) return -1;
    const auto it = mining->Workers().find(factoryId);
    // A factory without an entry, or a slot outside its list, reads as empty.
    if (it == mining->Workers().end() || slot < 0 || static_cast<std::size_t>(slot) >= it->second.size()) return -1;
    return it->second[static_cast<std::size_t>(slot)];
}

void SelectWorkerDialog::BuildRows() {
    engine::GameObject* parent = content.Get();
    const Mining* mining = EconomyManager::Instance().mining();
    if (!parent || !mining) return;
    const std::vector<int>& owned = PlayerData::Instance().Population;
    // `owned` is indexed by kind and index 0 is skipped. Starting at 1 keeps one row for a player
    // who owns none. With counts {0, 5, 0, 2} the top is 3, so rows appear for kinds 3, 2 and 1,
    // kind 2 with nothing free.
    int top = 1;
    for (int type = 1; type < static_cast<int>(owned.size()); ++type)
        if (owned[static_cast<std::size_t>(type)] > 0) top = type;
    const std::size_t before = m_rows.size();
    const bool built = WorkshopUi::GrowList(m_rows, static_cast<std::size_t>(top), kRowTemplate, parent);
    // Only rows added by this call get a listener: BuildRows runs again on each refresh, and a
    // second listener on an old row would handle one tap twice. This comes before the check of
    // `built`, so rows made before a failure are wired too.
    for (std::size_t i = before; i < m_rows.size(); ++i) {
        WorkerItem* row = m_rows[i].Get();
        if (engine::Button* b = row ? row->button() : nullptr)
            b->onClick.AddListener([self = engine::Ref<SelectWorkerDialog>(this), ref = engine::Ref<WorkerItem>(row)] {
                if (SelectWorkerDialog* dialog = self.Get()) dialog->OnClickSelectWorker(ref.Get());
            });
    }
    if (!built) return;
    const int current = CurrentWorker();
    // The best Zorbits first.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        WorkerItem* row = m_rows[i].Get();
        if (!row) continue;
        // Row i shows kind top - i. If the top falls from 5 to 3, rows 3 and 4 come out as 0 and
        // -1 and are hidden, not destroyed.
        const int type = top - static_cast<int>(i);
        row->gameObject()->SetActive(type >= 1);
        if (type < 1) continue;
        const int have = type < static_cast<int>(owned.size()) ? owned[static_cast<std::size_t>(type)] : 0;
        // The Zorbit already in this slot counts as free here, since a new choice would replace
        // it. With 3 owned and 3 at work, one of them here, busy is 2 and one is free.
        const int busy = mining->GetWorkingCount(type) - (current == type ? 1 : 0);
        row->Show(type, std::max(0, have - busy), have);
        row->SetSelected(type == selection);
    }
    SetActive(removeBtn, current > 0);
}

void SelectWorkerDialog::ShowInfo() {
    const Mining* mining = EconomyManager::Instance().mining();
    if (!mining) return;
    const int current = CurrentWorker();
    std::int64_t output = mining->GetFactoryOutput(factoryId);
    // Previews the swap: the picked kind's output is added and the present worker's taken off. A
    // factory making 10 whose worker gives 2 would show 13 for a pick that gives 5.
    if (selection > 0) output += WorkshopUi::WorkerOutput(selection) - (current > 0 ? WorkshopUi::WorkerOutput(current) : 0);
    const std::string who = selection > 0 ? WorkshopUi::ZorbitName(selection) : std::string("请选择佐比特");
    SetText(infoText, who + "\n工厂产量 " + WorkshopUi::PerHour(output));
    if (engine::Button* b = chooseBtn.Get()) b->SetInteractable(selection > 0);
}

void SelectWorkerDialog::OnClickSelectWorker(WorkerItem* row) {
    // Rows without a free Zorbit look like the others, so the tap has to be turned away here.
    if (!row || row->free <= 0) return;
    SoundManager::Instance().PlaySound(kButtonSound);
    selection = row->type;
    for (const auto& ref : m_rows)
        if (WorkerItem* r = ref.Get()) r->SetSelected(r == row);
    ShowInfo();
    EventManager::Instance().Dispatch<EventType::SelectWorker>(selection);
}

void SelectWorkerDialog::OnClickChoose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Mining* mining = EconomyManager::Instance().mining();
    if (selection < 1 || !mining) {
        TipsManager::Instance().ShowTip("请选择佐比特");
        return;
    }
    // The mine has the last word, whatever the rows show. When it refuses, the dialog stays open
    // for another pick.
    if (!mining->SetWorker(factoryId, slot, selection)) {
        TipsManager::Instance().ShowTip("没有空闲的佐比特");
        return;
    }
    Close(true);
    // Raised after the mine has taken the worker and Close has run, so listeners find the choice
    // already made.
    EventManager::Instance().Dispatch<EventType::ChooseWorker>();
}

void SelectWorkerDialog::OnClickRemove() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // A kind of -1 empties the slot.
    if (Mining* mining = EconomyManager::Instance().mining()) mining->SetWorker(factoryId, slot, -1);
    Close(true);
}

void SelectWorkerDialog::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

void SelectWorkerDialog::OnRefreshSlot(RuntimeFactoryData factory) {
    if (factory.id != factoryId) return;
    // `selection` is kept through a redraw, and BuildRows marks the row by kind, so the mark
    // follows the pick even if it moves to another row.
    BuildRows();
    ShowInfo();
}

void SelectWorkerDialog::Unsubscribe() { m_onRefreshSlot.Disconnect(); }

void SelectWorkerDialog::Close(bool flag) {
    Unsubscribe();
    BaseUI::Close(flag);
}

void SelectWorkerDialog::OnDestroy() { Unsubscribe(); }
