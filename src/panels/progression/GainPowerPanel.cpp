// GainPowerPanel: the daily count, the advert and its reward.
#include "panels/progression/GainPowerPanel.h"

#include "core/ClockTime.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;

void GainPowerPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("tipsText", &GainPowerPanel::tipsText)
        .Ref("abBtn", &GainPowerPanel::abBtn)
        .Ref("overUI", &GainPowerPanel::overUI)
        .Ref("closeBtn", &GainPowerPanel::closeBtn);
}

// Settles the day's count before showing it. With the timer still running, a count of 3 shows 7
// left, and a count of 10 hides the advert button and shows overUI.
void GainPowerPanel::OnUICreate() {
    BindClick(abBtn, this, &GainPowerPanel::AdGetPower);
    BindClick(closeBtn, this, &GainPowerPanel::touchCloseBtn);
    SoundManager::Instance().PlaySound(kButtonSound);
    bool limitReached = false;
    const int count = SaveDataManager::LoadInt(SaveKeys::GainPowerPanelAd, 0);
    // A count of 0 needs neither a reset nor a limit check, so the timer is not asked.
    if (count >= 1) {
        if (TimeDataCom::Instance().CheckTimerDone(kTimerName)) {
            SaveDataManager::SaveInt(SaveKeys::GainPowerPanelAd, 0);  // a new day
        } else if (count > kDailyLimit - 1) {
            SetActive(abBtn, false);
            limitReached = true;
        }
    }
    SetActive(overUI, limitReached);
    // Loaded again because the branch above may just have reset it: a stored 10 with the timer run
    // out becomes 0 and shows 10 left. The "/10" below is plain text and has to follow
    // kDailyLimit.
    const int left = kDailyLimit - SaveDataManager::LoadInt(SaveKeys::GainPowerPanelAd, 0);
    SetText(tipsText, "本日剩余次数 " + std::to_string(left) + " /10");
    AdManager::Instance().LoadRewardVideo(AdType::Power);
}

void GainPowerPanel::AdGetPower() {
    SoundManager::Instance().PlaySound(kButtonSound);
    const PlayerData& player = PlayerData::Instance();
    // Refuses before the advert starts, so that nobody watches one for nothing. Just one point
    // below the maximum is enough to go on.
    if (player.ActCnt >= player.MaxAct) {
        TipsManager::Instance().ShowTip("你的体力已经满了");
        return;
    }
    AdManager& ads = AdManager::Instance();
    // Set before the video is shown, so the reward has somewhere to go. The Ref is checked because
    // the panel may be destroyed before the advert ends.
    ads.rewardCallback = [self = engine::Ref<GainPowerPanel>(this)] {
        if (GainPowerPanel* panel = self.Get()) panel->OnPowerAdReward();
    };
    ads.ShowRewardVideo();
}

// Runs when the advert manager reports the reward, not when the button is pressed, so an advert
// without a reward does not use up one of the day's tries.
void GainPowerPanel::OnPowerAdReward() {
    const int count = SaveDataManager::LoadInt(SaveKeys::GainPowerPanelAd, 0) + 1;
    SaveDataManager::SaveInt(SaveKeys::GainPowerPanelAd, count);
    // Restarted with each reward, and always aimed at the coming midnight, so a later advert does
    // not push the reset back.
    TimeDataCom::Instance().StartTimer(kTimerName, SecondsToNextMidnight(ClockTime::Now()));
    Close(true);
    // Stamina stops at its cap: the tip tells what was granted, not what was offered.
    PlayerData& player = PlayerData::Instance();
    // With 90 points and a cap of 100, the 20 offered leave 100, and the tip reports 10.
    const int before = player.ActCnt;
    player.AddStamina(kStaminaPerAdvert);
    // Comes after the stamina is added, so the checkpoint covers both the raised count and what it
    // paid for.
    SaveDataManager::Checkpoint();
    TipsManager::Instance().ShowTip("获得 " + std::to_string(player.ActCnt - before) + " 点体力");
}

void GainPowerPanel::touchCloseBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

// Both the close button and the reward end here. Dropping the callbacks keeps a later advert from
// reporting to this dialog.
void GainPowerPanel::Close(bool flag) {
    SoundManager::Instance().PlaySound(kPopupSound);
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
