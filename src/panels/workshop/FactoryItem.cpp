// FactoryItem: one factory's readouts, buttons and worker slots.
#include "panels/workshop/FactoryItem.h"

#include <algorithm>

#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkerSlot.h"
#include "panels/workshop/WorkshopUi.h"
#include "tables/Table_factory.h"
#include "tables/Table_factoryStatic.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Draws one factory from the mine's data and passes the player's taps on to the mine or to a
// dialog. Load sets the factory id, and Refresh then redraws everything that can change: the
// readouts, the worker slots through BuildSlots and the upgrade state through ShowUpgrade. The
// item keeps no copy of the factory's state; events from the event bus make it read the mine
// again. Between events, Update only moves the upgrade countdown.
constexpr const char* kNoCoinsTip = "金币不足";

// May be null. BuildSlots and ShowUpgrade use it unchecked because Refresh calls them only after
// it has got a factory from it.
Mining* TheMine() { return EconomyManager::Instance().mining(); }

}  // namespace

void FactoryItem::Describe(engine::ComponentDescriptor& d) {
    d.Ref("icon", &FactoryItem::icon)
        .Ref("nameText", &FactoryItem::nameText)
        .Ref("levelText", &FactoryItem::levelText)
        .Ref("outputText", &FactoryItem::outputText)
        .Ref("content", &FactoryItem::content)
        .Ref("addSlotBtn", &FactoryItem::addSlotBtn)
        .Ref("addSlotPriceText", &FactoryItem::addSlotPriceText)
        .Ref("upgradeBtn", &FactoryItem::upgradeBtn)
        .Ref("infoBtn", &FactoryItem::infoBtn)
        .Ref("timerText", &FactoryItem::timerText)
        .Ref("maxObj", &FactoryItem::maxObj)
        .Ref("lockObj", &FactoryItem::lockObj)
        .Ref("unlockBtn", &FactoryItem::unlockBtn)
        .Ref("unlockPriceText", &FactoryItem::unlockPriceText);
}

void FactoryItem::Start() {
    BindClick(upgradeBtn, this, &FactoryItem::OnClickUpgrade);
    BindClick(infoBtn, this, &FactoryItem::OnClickInfo);
    BindClick(unlockBtn, this, &FactoryItem::OnClickUnlock);
    BindClick(addSlotBtn, this, &FactoryItem::OnClickAddSlot);
    auto& bus = EventManager::Instance();
    // UI_RefreshUnlockFactory redraws every item, whichever factory changed, while the slot event
    // goes through OnRefreshSlot, which picks out this item's factory.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_RefreshUnlockFactory>(this, &FactoryItem::Refresh),
        bus.Subscribe<EventType::UI_RefreshUnlockSlot>(this, &FactoryItem::OnRefreshSlot)};
}

void FactoryItem::OnDestroy() { m_subscriptions.Clear(); }

// The id has to be stored before Refresh, which looks everything up by it. Name and picture do not
// depend on the level or the lock, so they are set only here.
void FactoryItem::Load(int id) {
    factoryId = id;
    SetText(nameText, WorkshopUi::FactoryName(id));
    SetSprite(icon, WorkshopUi::FactoryIcon(id));
    Refresh();
}

void FactoryItem::OnRefreshSlot(RuntimeFactoryData factory) {
    if (factory.id == factoryId) Refresh();
}

void FactoryItem::Refresh() {
    const Mining* mining = TheMine();
    const RuntimeFactoryData* factory = mining ? mining->GetFactory(factoryId) : nullptr;
    const auto* info = Table_factoryStatic::Rows().Find(factoryId);
    // Both the live factory and its fixed table row are needed; if either is missing the item
    // keeps its last look.
    if (!factory || !info) return;
    const bool open = factory->isUnlock;
    SetText(levelText, "Lv." + std::to_string(factory->level));
    // This readout is per hour, while FactoryInfoDialog gives its figures per second.
    SetText(outputText, "产量 " + WorkshopUi::PerHour(mining->GetFactoryOutput(factoryId)));
    // A locked factory shows its name, its price and the unlock button only.
    SetActive(lockObj, !open);
    SetActive(levelText, open);
    SetActive(outputText, open);
    SetActive(content, open);
    if (!open) SetText(unlockPriceText, "解锁需要 " + FormatAmount(info->unlockPrice));
    // A locked factory's picture is darkened to 55% but stays opaque; the white tint brings back
    // its own colours.
    if (engine::Image* picture = icon.Get()) picture->SetColor(open ? engine::Color::White() : engine::Color{0.55f, 0.55f, 0.55f, 1.0f});
    // Called for a locked factory as well, since that is what hides its slots and its add button.
    BuildSlots(*factory);
    ShowUpgrade(*factory);
}

// Slot objects are kept and used again. The list grows to the number of open slots, and those
// beyond it are hidden, not destroyed: with 4 objects and 3 open slots, the one at index 3 is
// switched off.
void FactoryItem::BuildSlots(const RuntimeFactoryData& factory) {
    engine::GameObject* parent = content.Get();
    if (!parent) return;
    const int open = factory.isUnlock ? factory.slots : 0;
    if (!WorkshopUi::GrowList(m_slots, static_cast<std::size_t>(std::max(open, 0)), kSlotTemplate, parent)) return;
    const auto workers = TheMine()->Workers().find(factory.id);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        WorkerSlot* slot = m_slots[i].Get();
        if (!slot) continue;
        const bool shown = static_cast<int>(i) < open;
        slot->gameObject()->SetActive(shown);
        // Stays -1 when the factory has no workers entry or its list ends before this slot.
        int type = -1;
        if (workers != TheMine()->Workers().end() && i < workers->second.size()) type = workers->second[i];
        if (shown) slot->Show(factory.id, static_cast<int>(i), type);
    }
    const auto* info = Table_factoryStatic::Rows().Find(factory.id);
    // The price list starts with the second slot, so a factory with 1 slot reads index 0 and one
    // with 2 reads index 1. With 0 slots the cast turns -1 into a huge number and the test fails.
    // The lookup further down relies on canAdd for both the null check and the range.
    const bool canAdd = factory.isUnlock && info && factory.slots < info->slotCount &&
                        static_cast<std::size_t>(factory.slots - 1) < info->slotPrices.size();
    if (engine::Button* add = addSlotBtn.Get()) {
        add->gameObject()->SetActive(canAdd);
        // Newly made slots may come after the button among the children, so it is moved to the end
        // each time.
        add->gameObject()->SetAsLastSibling();
    }
    if (canAdd) SetText(addSlotPriceText, FormatAmount(info->slotPrices[static_cast<std::size_t>(factory.slots - 1)]));
    RebuildLayout(parent);
}

void FactoryItem::ShowUpgrade(const RuntimeFactoryData& factory) {
    const bool last = factory.level >= Table_factory::kLevelsPerFactory;
    const double left = TheMine()->UpgradeSecondsLeft(factoryId);
    // An upgrade counts as running only while an end time is stored and some time is still left.
    const bool running = !factory.upgradeEnd.empty() && left > 0;
    // The upgrade button gives way both at the last level and while an upgrade is running.
    SetActive(upgradeBtn, factory.isUnlock && !last && !running);
    SetActive(maxObj, factory.isUnlock && last);
    SetActive(timerText, factory.isUnlock && running);
    if (running) SetText(timerText, "升级中\n" + CommonMethod::FormatHhMmSs(static_cast<float>(left)));
}

void FactoryItem::Update() {
    engine::Text* timer = timerText.Get();
    // ShowUpgrade switches the timer text on and off, and its active flag doubles here as the sign
    // that an upgrade is running.
    if (!timer || !timer->gameObject()->activeSelf()) return;
    // Unscaled time keeps the countdown moving when the game is paused or sped up.
    m_timerTick += engine::Time::unscaledDeltaTime();
    if (m_timerTick < 1.0f) return;
    // Dropping the part over one second does not make the clock drift, because each tick reads the
    // seconds left from the mine and counts nothing itself.
    m_timerTick = 0.0f;
    const Mining* mining = TheMine();
    if (!mining) return;
    // The mine moves the level on when the time is up and raises UI_RefreshUnlockFactory.
    SetText(timer, "升级中\n" + CommonMethod::FormatHhMmSs(static_cast<float>(mining->UpgradeSecondsLeft(factoryId))));
}

void FactoryItem::OnClickUpgrade() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Dialogs are opened by name with the factory id as their first argument; FactoryInfoDialog,
    // for one, reads it from place 0.
    UIManager::Instance().OpenUI("FactoryUpgradeDialog", nullptr, {factoryId});
}

void FactoryItem::OnClickInfo() {
    SoundManager::Instance().PlaySound(kButtonSound);
    UIManager::Instance().OpenUI("FactoryInfoDialog", nullptr, {factoryId});
}

void FactoryItem::OnClickUnlock() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Mining* mining = TheMine();
    // The price is not compared here; the mine's answer decides. A successful unlock draws nothing
    // at this point, as the redraw comes with UI_RefreshUnlockFactory.
    if (!mining || !mining->UnlockFactory(factoryId)) TipsManager::Instance().ShowTip(kNoCoinsTip);
}

void FactoryItem::OnClickAddSlot() {
    SoundManager::Instance().PlaySound(kButtonSound);
    const Mining* mining = TheMine();
    // The event carries the factory's whole record, so it is looked up first, and nothing is sent
    // if it is not found. The new slot appears when UI_RefreshUnlockSlot comes back with this
    // factory's id.
    const RuntimeFactoryData* factory = mining ? mining->GetFactory(factoryId) : nullptr;
    // The mine pays for the slot, or answers with the tip itself.
    if (factory) EventManager::Instance().Dispatch<EventType::UI_UnlockFactorySlot>(*factory);
}
