// HpProgressMono: the monster's hit points, name and kind.
#include "panels/battle/HpProgressMono.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"
#include "tables/Table_bossData.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Drives the monster's bar purely from three events: hit points, name and kind. Awake hides the
// object and subscribes, and SyncHp decides from then on whether it is visible. Name and kind may
// arrive while it is hidden; they are written all the same.
void HpProgressMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("progressImage", &HpProgressMono::progressImage)
        .Ref("HpText", &HpProgressMono::HpText)
        .Ref("BossName", &HpProgressMono::BossName)
        .Ref("bossUI", &HpProgressMono::bossUI);
}

void HpProgressMono::Awake() {
    gameObject()->SetActive(false);
    auto& bus = EventManager::Instance();
    // Held in one member so that OnDestroy can drop the three together; handlers left subscribed
    // would be called on a destroyed component.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_OnSyncHp>(this, &HpProgressMono::SyncHp),
        bus.Subscribe<EventType::UI_bossName>(this, &HpProgressMono::SetBossName),
        bus.Subscribe<EventType::UI_bossType>(this, &HpProgressMono::SetBossType)};
}

void HpProgressMono::OnDestroy() { m_subscriptions.Clear(); }

void HpProgressMono::SyncHp(const BigInteger& hp, const BigInteger&, float ratio) {
    // Visibility follows the hit points and not the ratio, so a report of 0 hides the bar and a
    // later one above 0 brings it back.
    BattlePanelUi::SetActive(gameObject(), hp > BigInteger(0));
    if (engine::Image* bar = progressImage.Get()) bar->SetFillAmount(ratio);
    BattlePanelUi::SetText(HpText, BigNumber::Format(hp));
}

void HpProgressMono::SetBossName(const std::string& monsterId) {
    BattlePanelUi::SetText(BossName, Table_bossData::DisplayName(monsterId));
}

void HpProgressMono::SetBossType(const std::string& kind) {
    if (kind == "C") BattlePanelUi::SetActive(bossUI, true);
    else if (kind == "A" || kind == "B") BattlePanelUi::SetActive(bossUI, false);
}
