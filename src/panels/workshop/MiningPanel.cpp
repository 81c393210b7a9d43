// MiningPanel: the mine's taps, the factory list and the coins waiting.
#include "panels/workshop/MiningPanel.h"

#include "core/EventManager.h"
#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "economy/RuntimeFactoryData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/workshop/FactoryItem.h"
#include "panels/workshop/MineShopPanel.h"
#include "panels/workshop/WorkshopUi.h"
#include "ui/PrefabManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/LockedLook.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

void MiningPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("factoriesRoot", &MiningPanel::factoriesRoot)
        .Ref("outputText", &MiningPanel::outputText)
        .Ref("producedText", &MiningPanel::producedText)
        .Ref("collectBtn", &MiningPanel::collectBtn)
        .Ref("tapGainText", &MiningPanel::tapGainText)
        .Ref("shopBtn", &MiningPanel::shopBtn)
        .Ref("mine", &MiningPanel::mine);
}

void MiningPanel::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe(EventType::UI_closeStartMainUI, this, &MiningPanel::close),
        bus.Subscribe(EventType::UI_TapMine, this, &MiningPanel::OnTapMine),
        bus.Subscribe(EventType::AutoTap, this, &MiningPanel::OnAutoTap),
        bus.Subscribe(EventType::UI_RefreshUnlockFactory, this, &MiningPanel::RefreshHeader),
        bus.Subscribe(EventType::UI_RefreshUnlockSlot, this, &MiningPanel::OnRefreshSlot)};
    BindClick(collectBtn, this, &MiningPanel::OnClickCollect);
    BindClick(shopBtn, this, &MiningPanel::OnClickShop);
    if (engine::Button* b = shopBtn.Get())
        ShowLockedLook(b->gameObject(), !DataManager::Instance().IsUnlocked(FunctionType::MineShop));
    SetText(tapGainText, "");
    BuildFactories();
    RefreshHeader();
    bus.Dispatch(EventType::OnEnterMiningPanel);
}

void MiningPanel::BuildFactories() {
    engine::GameObject* root = factoriesRoot.Get();
    const Mining* mining = EconomyManager::Instance().mining();
    if (!root || !mining) {
        engine::Log::Warning("MiningPanel: no factory list or no mine; the page shows no factories");
        return;
    }
    for (const RuntimeFactoryData& factory : mining->Factories()) {
        engine::GameObject* entry = PrefabManager::Instance().Create(kItemTemplate, root);
        auto* item = entry ? entry->GetComponent<FactoryItem>() : nullptr;
        if (!item) {
            engine::Log::Error("MiningPanel: the template \"WorkShopItem\" gave no factory item");
            return;
        }
        item->Load(factory.id);
    }
    RebuildLayout(root);
}

void MiningPanel::RefreshHeader() {
    const Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t rate = mining ? mining->GetTotalOutput() : 0;
    const std::int64_t waiting = mining ? mining->Produced() + mining->AwayCoins() : 0;
    SetText(outputText, "总产量 " + WorkshopUi::PerHour(rate));
    SetText(producedText, "已产出 " + WorkshopUi::Coins(waiting));
    if (engine::Button* b = collectBtn.Get()) b->SetInteractable(waiting > 0);
}

void MiningPanel::OnTapMine(engine::Vec2) {
    Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t coins = mining ? mining->TapMine() : 0;
    SoundManager::Instance().PlaySound(kTapSound);
    if (coins > 0) SetText(tapGainText, "+" + WorkshopUi::Coins(coins));
    EventManager::Instance().Dispatch(EventType::TutorialTap);
}

void MiningPanel::OnAutoTap() { RefreshHeader(); }

void MiningPanel::OnRefreshSlot(RuntimeFactoryData) { RefreshHeader(); }

void MiningPanel::OnClickCollect() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t paid = mining ? mining->CollectProduced() : 0;
    if (paid > 0) TipsManager::Instance().ShowTip("获得" + WorkshopUi::Coins(paid) + "金币");
    else TipsManager::Instance().ShowTip("暂无可收取的金币");
    RefreshHeader();
}

void MiningPanel::OnClickShop() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (!DataManager::Instance().IsUnlocked(FunctionType::MineShop)) {
        TipsManager::Instance().ShowTip(kShopLockedTip);
        return;
    }
    UIManager::Instance().OpenUI(MineShopPanel::kName, nullptr, {});
}

void MiningPanel::Unsubscribe() { m_subscriptions.Clear(); }

void MiningPanel::close() {
    Unsubscribe();
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

void MiningPanel::OnDestroy() { Unsubscribe(); }
