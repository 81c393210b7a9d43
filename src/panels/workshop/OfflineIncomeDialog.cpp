// OfflineIncomeDialog: showing and paying the time away.
#include "panels/workshop/OfflineIncomeDialog.h"

#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/workshop/WorkshopUi.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// Shows the coins earned while the player was away and pays them through the mine, once or twice
// over. Show opens the dialog by name and hands the figures to Load, which only displays them; the
// sum paid is the one the mine returns in Collect. The hold on the game loop begins in OnUICreate
// and ends in Unsubscribe, and the connection m_onCloseExistDialog doubles as the mark that this
// dialog still has it. Close and OnDestroy both pass through Unsubscribe, whichever comes first.
void OfflineIncomeDialog::Show(std::int64_t coins, double seconds) {
    engine::GameObject* object = UIManager::Instance().OpenUI("OfflineIncomeDialog", nullptr, {});
    if (auto* dialog = object ? object->GetComponent<OfflineIncomeDialog>() : nullptr) dialog->Load(coins, seconds);
}

void OfflineIncomeDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("timeText", &OfflineIncomeDialog::timeText)
        .Ref("coinsText", &OfflineIncomeDialog::coinsText)
        .Ref("doubleText", &OfflineIncomeDialog::doubleText)
        .Ref("collectBtn", &OfflineIncomeDialog::collectBtn)
        .Ref("doubleBtn", &OfflineIncomeDialog::doubleBtn);
}

void OfflineIncomeDialog::OnUICreate() {
    BindClick(collectBtn, this, &OfflineIncomeDialog::OnClickCollect);
    BindClick(doubleBtn, this, &OfflineIncomeDialog::OnClickDouble);
    auto& bus = EventManager::Instance();
    m_onCloseExistDialog = bus.Subscribe<EventType::CloseExistDialog>(this, &OfflineIncomeDialog::OnCloseExistDialog);
    bus.Dispatch<EventType::Battle_GameLoopStop>(true);
    // Requested on creation, so loading can begin before the double button is tapped.
    AdManager::Instance().LoadRewardVideo(AdType::OfflineDouble);
}

void OfflineIncomeDialog::Load(std::int64_t coins, double seconds) {
    SetText(timeText, "离线时长 " + CommonMethod::FormatHhMmSs(static_cast<float>(seconds)));
    SetText(coinsText, "+" + WorkshopUi::Coins(coins));
    // Signed overflow is undefined, so an amount above half of INT64_MAX shows INT64_MAX instead
    // of being doubled; 600 simply becomes 1200.
    SetText(doubleText, "+" + WorkshopUi::Coins(coins > INT64_MAX / 2 ? INT64_MAX : coins * 2));
}

void OfflineIncomeDialog::Collect(int multiplier) {
    Mining* mining = EconomyManager::Instance().mining();
    // Without a mine nothing is paid: the dialog still closes with its sound, but no tip appears.
    const std::int64_t paid = mining ? mining->CollectOffline(multiplier) : 0;
    Close(true);
    SoundManager::Instance().PlaySound(kRewardSound);
    if (paid > 0) TipsManager::Instance().ShowTip("获得" + WorkshopUi::Coins(paid) + "金币");
}

void OfflineIncomeDialog::OnClickCollect() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Collect(1);
}

void OfflineIncomeDialog::OnClickDouble() {
    SoundManager::Instance().PlaySound(kButtonSound);
    AdManager& ads = AdManager::Instance();
    // The callback is set before the advert starts. It holds a Ref and looks the dialog up only
    // when the reward arrives, because the dialog may be gone by then.
    ads.rewardCallback = [self = engine::Ref<OfflineIncomeDialog>(this)] {
        if (OfflineIncomeDialog* dialog = self.Get()) dialog->OnDoubleAdReward();
    };
    ads.ShowRewardVideo();
}

void OfflineIncomeDialog::OnDoubleAdReward() { Collect(2); }

void OfflineIncomeDialog::OnCloseExistDialog() { Close(true); }

void OfflineIncomeDialog::Unsubscribe() {
    // Only the dialog that stopped the loop starts it again.
    if (!m_onCloseExistDialog.Connected()) return;
    // Disconnecting first makes a second call, such as OnDestroy after Close, stop at the check
    // above, so the loop is not started twice.
    m_onCloseExistDialog.Disconnect();
    EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(false);
}

void OfflineIncomeDialog::Close(bool flag) {
    Unsubscribe();
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}

void OfflineIncomeDialog::OnDestroy() { Unsubscribe(); }
