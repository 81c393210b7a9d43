// getGoldPanel: the panel over the gold advert.
#include "panels/progression/getGoldPanel.h"

#include <string>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/SaveDataManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;

void getGoldPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("coinsText", &getGoldPanel::coinsText)
        .Ref("tipsText", &getGoldPanel::tipsText)
        .Ref("adBtn", &getGoldPanel::adBtn)
        .Ref("overUI", &getGoldPanel::overUI)
        .Ref("closeBtn", &getGoldPanel::closeBtn);
}

void getGoldPanel::OnUICreate() {
    BindClick(adBtn, this, &getGoldPanel::OnClickAd);
    BindClick(closeBtn, this, &getGoldPanel::OnClickClose);
    SoundManager::Instance().PlaySound(kPopupSound);
    // Read once per opening: nothing here refreshes the button or the texts later, as a paid
    // advert closes the panel.
    const bool open = isok();
    SetActive(adBtn, open);
    SetActive(overUI, !open);
    // The 10 is literal text and has to be kept equal to GoldAdvert::kDailyLimit by hand.
    SetText(tipsText, "本日剩余次数 " + std::to_string(GoldAdvert::LeftToday()) + " /10");
    SetText(coinsText, "+" + BigNumber::Format(BigInteger(CoinsPerAdvert())));
    AdManager::Instance().LoadRewardVideo(AdType::GetGold);
}

void getGoldPanel::OnClickAd() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Asked again at the tap, since the answer from OnUICreate may have changed while the panel
    // stood open.
    if (!isok()) return;
    AdManager& ads = AdManager::Instance();
    ads.rewardCallback = [self = engine::Ref<getGoldPanel>(this)] {
        if (getGoldPanel* panel = self.Get()) panel->OnAdReward();
    };
    ads.ShowRewardVideo();
}

void getGoldPanel::OnAdReward() {
    // After Close the method touches no member of the panel, just the managers and the local
    // amount; keep it so, as closing may destroy the panel. The tip names what PayAdvert returned,
    // not the amount worked out at opening.
    Close(true);
    const std::int64_t coins = GoldAdvert::PayAdvert();
    SaveDataManager::Checkpoint();
    TipsManager::Instance().ShowTip("获得" + BigNumber::Format(BigInteger(coins)) + "金币");
}

void getGoldPanel::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

void getGoldPanel::Close(bool flag) {
    // Keeps an advert that finishes after the close from reaching this panel's reward callback.
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
