// getGoldPanel: the daily count, the advert and its coins.
#include "economy/getGoldPanel.h"

#include <algorithm>
#include <climits>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/ClockTime.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;

// Pays coins for watched adverts, up to a daily count held in the save data beside a named timer.
// This check is the gate: counts 0 to 9 pass at once, 10 passes only when the timer is done, and
// the count is then set back to 0, so asking can write. The panel asks on opening and again on the
// click; the advert's callback then counts, restarts the timer, closes and pays.
bool getGoldPanel::isok() {
    if (SaveDataManager::LoadInt(kCountKey, 0) <= kDailyLimit - 1) return true;
    if (!TimeDataCom::Instance().CheckTimerDone(kTimerName)) return false;
    SaveDataManager::SaveInt(kCountKey, 0);
    return true;
}

std::int64_t getGoldPanel::CoinsPerAdvert() {
    const Mining* mining = EconomyManager::Instance().mining();
    const std::int64_t rate = mining ? mining->GetTotalOutput() : 0;
    // The division guards the multiplication against overflow. A rate of 5 gives 18000; the floor
    // of 1000 matters only for a rate below 1, since 1 already gives 3600.
    const std::int64_t hour = rate > INT64_MAX / 3600 ? INT64_MAX : rate * 3600;
    return std::max(kLeastCoins, hour);
}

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
    // Has to come before the count is read below, because it may reset it: after a finished day
    // the text then shows 10 left, not 0.
    const bool open = isok();
    SetActive(adBtn, open);
    SetActive(overUI, !open);
    const int left = std::max(0, kDailyLimit - SaveDataManager::LoadInt(kCountKey, 0));
    SetText(tipsText, "本日剩余次数 " + std::to_string(left) + " /10");
    SetText(coinsText, "+" + BigNumber::Format(BigInteger(CoinsPerAdvert())));
    AdManager::Instance().LoadRewardVideo(AdType::GetGold);
}

void getGoldPanel::OnClickAd() {
    SoundManager::Instance().PlaySound(kButtonSound);
    if (!isok()) return;
    AdManager& ads = AdManager::Instance();
    // The callback can outlive the panel, so it holds a Ref and does nothing when that no longer
    // leads to one.
    ads.rewardCallback = [self = engine::Ref<getGoldPanel>(this)] {
        if (getGoldPanel* panel = self.Get()) panel->OnAdReward();
    };
    ads.ShowRewardVideo();
}

void getGoldPanel::OnAdReward() {
    // Worked out afresh, so it can differ from the figure shown at opening if the mine's output
    // changed meanwhile.
    const std::int64_t coins = CoinsPerAdvert();
    SaveDataManager::SaveInt(kCountKey, SaveDataManager::LoadInt(kCountKey, 0) + 1);
    TimeDataCom::Instance().StartTimer(kTimerName, SecondsToNextMidnight(ClockTime::Now()));
    Close(true);
    PlayerData::Instance().AddCoin(coins);
    TipsManager::Instance().ShowTip("获得" + BigNumber::Format(BigInteger(coins)) + "金币");
}

void getGoldPanel::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

void getGoldPanel::Close(bool flag) {
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
