// dayPanel: the day-advance check, the two claims and the day items.
#include "panels/progression/dayPanel.h"

#include "core/ClockTime.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TimeDataCom.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/progression/everydayData.h"
#include "services/AdManager.h"
#include "tables/Table_everyday.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

void dayPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("getBtn", &dayPanel::getBtn)
        .Ref("adBtn", &dayPanel::adBtn)
        .Ref("getbtnOver", &dayPanel::getbtnOver)
        .Ref("abbtnOver", &dayPanel::abbtnOver)
        .Ref("closeBtn", &dayPanel::closeBtn)
        .Ref("com", &dayPanel::com);
}

// Advances at most once per claimed day. A claim writes nextDayIsOk 0 and starts the timer; the
// first check after it runs out finds 0, moves the day on and writes 1, so further checks leave
// the day alone until the next claim. The result tells only whether the timer has run out, not
// whether the day moved.
bool dayPanel::DayAdvanceCheck() {
    const bool timerDone = TimeDataCom::Instance().CheckTimerDone(std::string(SaveKeys::use_day_reward.text));
    const engine::PrefsStore* older = SaveDataManager::OlderSettings();
    // A player who never claimed has neither key, so the day stays put even if the timer counts as
    // done. OlderSettings may return null, hence the test before its use.
    const bool claimedBefore = SaveDataManager::HasKey(SaveKeys::use_day_reward) || (older && older->HasKey(SaveKeys::use_day_reward.text));
    if (timerDone && claimedBefore && SaveDataManager::LoadInt(SaveKeys::nextDayIsOk, 0) == 0) {
        PlayerData::Instance().AdvanceDay();
        SaveDataManager::SaveInt(SaveKeys::nextDayIsOk, 1);
        SaveDataManager::SaveInt(SaveKeys::adDayIsOk, 0);
    }
    return timerDone;
}

void dayPanel::OnUICreate() {
    BindClick(adBtn, this, &dayPanel::touchAbBtn);
    BindClick(closeBtn, this, &dayPanel::touchCloseBtn);
    BindClick(getBtn, this, &dayPanel::touchGetBtn);
    m_onDayGetOK = EventManager::Instance().Subscribe<EventType::UI_DayGetOK>(this, &dayPanel::UpBtnData);
}

void dayPanel::OnUIOpen(UICallback, UIArgs) {
    // Must run before Day and DayLoopCnt are read: it may advance the day, and the dialog would
    // otherwise show the ended one.
    const bool timerDone = DayAdvanceCheck();
    PlayerData& player = PlayerData::Instance();
    nowDay = player.Day;
    nowLoop = player.DayLoopCnt;
    // The timer starts with a day's first claim, and an advert claim made first includes the
    // normal share, so a running timer means the normal share is gone.
    normalTaken = !timerDone;
    const bool adUsed = SaveDataManager::LoadInt(SaveKeys::adDayIsOk, 0) != 0;
    // Three cases: timer done leaves the normal claim open; timer running with adDayIsOk 0 leaves
    // just the advert, labelled as the second share; timer running with adDayIsOk 1 closes both
    // and draws the current item as taken.
    const bool open = timerDone || !adUsed;
    if (open) {
        SetActive(getBtn, timerDone);
        SetActive(getbtnOver, !timerDone);
        SetActive(adBtn, !adUsed);
        if (!timerDone) SetAdLabel(kDoubleLabel);
    } else {
        SetActive(adBtn, false);
        SetActive(getbtnOver, true);
        SetActive(abbtnOver, true);
        SetActive(getBtn, false);
    }
    if (engine::GameObject* items = com.Get()) {
        for (std::size_t i = 0; i < items->childCount(); ++i) {
            auto* item = items->GetChild(i)->GetComponent<everydayData>();
            if (!item) continue;
            const int k = static_cast<int>(i) + 1;
            // With nowDay 3, days 1 and 2 are taken, day 4 and later are coming, and day 3 is open
            // or taken by the flag above.
            const int state = k < nowDay ? everydayData::kTaken
                              : k > nowDay ? everydayData::kComing
                              : (open ? everydayData::kOpen : everydayData::kTaken);
            const Table_everyday::Data* row = Table_everyday::Rows().Find(Table_everyday::KeyOf(player.DayLoopCnt, k));
            if (row) item->setData(row->type, row->count, row->adCount, state, k);
            else item->setData({}, {}, {}, state, k);
        }
    }
    AdManager::Instance().LoadRewardVideo(AdType::Sign);
}

everydayData* dayPanel::CurrentItem() const {
    // Days count from 1 and children from 0, so day 3 is child 2. The result can be null, which
    // callers have to check.
    engine::GameObject* item = ChildAt(com.Get(), static_cast<std::size_t>(nowDay - 1));
    return item ? item->GetComponent<everydayData>() : nullptr;
}

void dayPanel::SetAdLabel(const std::string& text) {
    if (engine::Button* b = adBtn.Get()) SetText(TextAt(b->gameObject(), {0}), text);
}

void dayPanel::StartDayTimer() {
    EventManager::Instance().Dispatch<EventType::UI_DayGetOver>();
    TimeDataCom::Instance().StartTimer(std::string(SaveKeys::use_day_reward.text), SecondsToNextMidnight(ClockTime::Now()));
    SaveDataManager::SaveString(SaveKeys::use_day_reward, "isOK");
}

void dayPanel::touchGetBtn() {
    SoundManager::Instance().PlaySound(kRewardSound);
    PlayerData& player = PlayerData::Instance();
    player.AddDayGetCount(1);
    StartDayTimer();
    normalTaken = true;
    everydayData* item = CurrentItem();
    if (item) item->getLiping(true, false);
    SetActive(getBtn, false);
    // Lets the next DayAdvanceCheck move the day on once the timer has run out; left at 1, the
    // dialog would stay on this day.
    SaveDataManager::SaveInt(SaveKeys::nextDayIsOk, 0);
    SetAdLabel(kDoubleLabel);
    SetActive(getbtnOver, true);
    if (engine::Text* count = item ? item->getCntText() : nullptr) {
        count->SetText(std::to_string(player.DayGetCnt[nowDay]) + "/3");
        SetActive(count->gameObject()->parent(), true);
    }
    player.DecRedDot("everydayRedPotGet");
    SaveDataManager::Checkpoint();
}

void dayPanel::touchAbBtn() {
    SoundManager::Instance().PlaySound(kRewardSound);
    AdManager& ads = AdManager::Instance();
    // The advert may finish after the dialog is gone; the captured Ref then yields null and the
    // callback does nothing.
    ads.rewardCallback = [self = engine::Ref<dayPanel>(this)] {
        if (dayPanel* panel = self.Get()) panel->OnSignAdReward();
    };
    ads.ShowRewardVideo();
}

void dayPanel::OnSignAdReward() {
    PlayerData& player = PlayerData::Instance();
    // The fight page starts the next day at midnight even while this dialog is open.
    if (player.Day != nowDay || player.DayLoopCnt != nowLoop) {
        PayEndedDay();
        return;
    }
    // Asked of the day shown, not of the timer: past midnight the timer has run out although
    // this day's normal claim was made.
    int share = 2;
    // Either route ends at 3: normal claim 1 plus advert 2, or the advert alone with 3. The timer
    // is started only for the day's first claim, since a restart past midnight would run to the
    // following midnight and hold the new day back.
    if (!normalTaken) {
        StartDayTimer();
        normalTaken = true;
        share = 3;
    }
    player.AddDayGetCount(share);
    everydayData* item = CurrentItem();
    if (item) item->getLiping(share == 3, true);
    if (engine::Text* count = item ? item->getCntText() : nullptr) {
        count->SetText(std::to_string(player.DayGetCnt[nowDay]) + "/3");
        SetActive(count->gameObject()->parent(), false);
    }
    SaveDataManager::SaveInt(SaveKeys::nextDayIsOk, 0);
    SaveDataManager::SaveInt(SaveKeys::adDayIsOk, 1);
    SetActive(adBtn, false);
    SetActive(getBtn, false);
    SetActive(getbtnOver, true);
    SetActive(abbtnOver, true);
    EventManager::Instance().Dispatch<EventType::UI_DayAdOver>();
    player.DecRedDot("everydayRedPotGetAd");
    player.DecRedDot("everydayRedPotGet");
    SaveDataManager::Checkpoint();
}

void dayPanel::PayEndedDay() {
    // The day's counts and marks now belong to the day that began; the ended day only gets
    // the advert share the player watched for.
    if (everydayData* item = CurrentItem()) item->getLiping(false, true);
    SaveDataManager::Checkpoint();
    // Reopening in place renews nowDay, nowLoop and normalTaken; with the old values the next
    // advert would again be paid as one for the ended day.
    OnUIOpen(nullptr, {});
}

void dayPanel::touchCloseBtn() {
    SoundManager::Instance().PlaySound(kPopupSound);
    Close(true);
}

void dayPanel::Close(bool flag) {
    m_onDayGetOK.Disconnect();
    BaseUI::Close(flag);
}

void dayPanel::OnDestroy() {
    // At shutdown the manager may already be gone, so HasInstance is asked before Instance() is
    // used.
    if (AdManager::HasInstance()) AdManager::Instance().ClearCallbacks();
}
