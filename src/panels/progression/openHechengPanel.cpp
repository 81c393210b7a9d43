// openHechengPanel: opening, the slider and the synthesis.
#include "panels/progression/openHechengPanel.h"

#include <any>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "data/Notify.h"
#include "services/AnalyticsUtil.h"
#include "ui/CommonMethodHints.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Runs the dialog that turns two Zorbits of one level into one of the next for coins. OnUIOpen
// reads the owned count and coins and fixes the slider's upper bound; onValueChanged then turns
// the slider position into the counts, price and button state. The confirm button spends exactly
// those counts, asking first if working Zorbits would have to be withdrawn. The counts live in the
// panel's fields, so opening must come before any slider or button handling. Every close passes
// through Close, which ends the event subscription.
int TypeArgument(const UIArgs& args) {
    if (args.empty()) return 0;
    // The pointer form of any_cast gives null instead of throwing, and it matches only an exact
    // int; any other type falls back to level 0.
    if (const int* t = std::any_cast<int>(&args.front())) return *t;
    return 0;
}

}  // namespace

// Levels 0 and 1 need 200, then each level needs 20 fewer, down to a floor of 100: level 2 gives
// 180, level 5 gives 120, level 6 and above 100.
int openHechengPanel::UnlockThreshold(int type) { return type < 2 ? 200 : std::max(100, 220 - 20 * type); }

// Coins for one synthesis, doubling with each level: 100 at level 0, 800 at level 3. The shift is
// done in 64 bits so that high levels do not overflow an int.
std::int64_t openHechengPanel::UnitPrice(int type) { return (std::int64_t{1} << type) * 100; }

void openHechengPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("okBtn", &openHechengPanel::okBtn)
        .Ref("offBtn", &openHechengPanel::offBtn)
        .Ref("closeBtn", &openHechengPanel::closeBtn)
        .Ref("slider", &openHechengPanel::slider)
        .Ref("lowIamge", &openHechengPanel::lowIamge)
        .Ref("highIamge", &openHechengPanel::highIamge)
        .Ref("lowText", &openHechengPanel::lowText)
        .Ref("highText", &openHechengPanel::highText)
        .Ref("lowTextD", &openHechengPanel::lowTextD)
        .Ref("highTextD", &openHechengPanel::highTextD)
        .Ref("lowClearNum", &openHechengPanel::lowClearNum)
        .Ref("highUpNum", &openHechengPanel::highUpNum)
        .Ref("CntText", &openHechengPanel::CntText)
        .Ref("lockUI", &openHechengPanel::lockUI)
        .Ref("expanleText", &openHechengPanel::expanleText);
}

void openHechengPanel::OnUICreate() {
    if (engine::Slider* s = slider.Get()) s->onValueChanged.AddListener(this, &openHechengPanel::onValueChanged);
    BindClick(closeBtn, this, &openHechengPanel::touchCloseBtn);
    BindClick(okBtn, this, &openHechengPanel::touchOkBtn);
    BindClick(offBtn, this, &openHechengPanel::toucOffBtn);
    // The connection is kept so that Close can end it.
    m_onUpdateStone =
        EventManager::Instance().Subscribe<EventType::UI_UpdateStone>(this, &openHechengPanel::UpdateStone);
}

void openHechengPanel::Start() {
    if (engine::Button* b = okBtn.Get()) RebuildLayout(ChildAt(b->gameObject(), 1));
    if (engine::Button* b = offBtn.Get()) RebuildLayout(ChildAt(b->gameObject(), 1));
}

// Both buttons carry the price because only one of them shows at a time.
void openHechengPanel::SetPriceTexts(const std::string& text) {
    if (engine::Button* b = okBtn.Get()) SetText(TextAt(b->gameObject(), {1, 1}), text);
    if (engine::Button* b = offBtn.Get()) SetText(TextAt(b->gameObject(), {1, 1}), text);
}

void openHechengPanel::OnUIOpen(UICallback, UIArgs args) {
    const int t = TypeArgument(args);
    SetActive(highIamge, true);
    SetActive(lowIamge, true);
    lowType = t;
    highType = t + 1;
    lowCnt = 0;
    highCnt = 0;
    // This snapshot serves the whole dialog; the confirm check and the new population are both
    // computed from it.
    lowOwnCnt = Population(t);
    SetSprite(lowIamge, PlayerData::GetTowerSpritePath(lowType));
    SetSprite(highIamge, PlayerData::GetTowerSpritePath(highType));
    engine::Slider* s = slider.Get();
    const std::int64_t coins = PlayerData::Instance().Coin;
    // The saved flag decides, not the present count, so a level stays unlocked after its Zorbits
    // are spent.
    if (SaveDataManager::LoadInt(SaveKeys::hechengLock_(t), 0) != 0) {
        SetActive(lowTextD, true);
        SetActive(highTextD, true);
        SetText(highText, std::to_string(Population(highType)));
        SetText(lowText, std::to_string(lowOwnCnt));
        // At least one synthesis must be possible: two Zorbits and the price of one.
        if (lowOwnCnt > 1 && coins >= UnitPrice(t)) {
            // Integer division leaves an odd Zorbit over: 9 owned allow 4 syntheses.
            maxCnt = lowOwnCnt / 2;
            // Both bounds are set before the slider moves, because onValueChanged reads them.
            isGoldEnough = coins >= static_cast<std::int64_t>(maxCnt) * UnitPrice(t);
            if (s) {
                s->SetValue(1.0f);
                s->SetInteractable(true);
            }
            SetActive(lowClearNum, true);
            SetActive(highUpNum, true);
            SetActive(okBtn, true);
            SetActive(offBtn, false);
            SetActive(lockUI, false);
            return;
        }
        if (s) s->SetValue(0.0f);
        maxCnt = 0;
        if (s) s->SetInteractable(false);
        // Also swaps the two buttons, leaving the inactive one in view.
        okBtn_interactable(false);
        SetPriceTexts("0");
        SetActive(okBtn, false);
        SetActive(offBtn, true);
        SetActive(lockUI, false);
        return;
    }
    SetActive(lockUI, true);
    SetActive(slider, false);
    SetActive(okBtn, false);
    if (s) s->SetInteractable(false);
    SetText(highText, "0");
    SetText(lowText, "0");
    // Tells the player the count that unlocks this level; a level without a name gives an empty
    // name.
    SetText(expanleText, PlayerData::GetZorbitName(t).value_or("") + "数量>" + std::to_string(UnlockThreshold(t)) +
                             "时解锁进阶");
    SetActive(expanleText, true);
    if (engine::Text* cnt = CntText.Get()) SetActive(cnt->gameObject()->parent(), false);
}

void openHechengPanel::onValueChanged(float value) {
    const std::int64_t coins = PlayerData::Instance().Coin;
    // Single precision, truncated toward zero, as the slider's count always was.
    if (isGoldEnough) highCnt = static_cast<int>(value * static_cast<float>(maxCnt));
    else highCnt = static_cast<int>(value * static_cast<float>(coins) / 100.0f / static_cast<float>(std::int64_t{1} << lowType));
    // Two of the lower level go into each higher one, so this never exceeds the owned count while
    // the slider stays within 0 to 1.
    lowCnt = 2 * highCnt;
    SetPriceTexts(BigNumber::Format(BigInteger(highCnt) * BigInteger(UnitPrice(lowType))));
    SetText(lowClearNum, lowCnt < 1 ? "" : "-" + std::to_string(lowCnt));
    // A small slider value can truncate to zero, which must not be confirmable.
    if (highCnt < 1) {
        SetText(highUpNum, "");
        SetText(CntText, "0");
        okBtn_interactable(false);
        SetActive(okBtn, false);
        SetActive(offBtn, true);
    } else {
        SetText(highUpNum, "+" + std::to_string(highCnt));
        SetText(CntText, std::to_string(highCnt));
        okBtn_interactable(true);
        SetActive(okBtn, true);
        SetActive(offBtn, false);
    }
}

void openHechengPanel::okBtn_interactable(bool b) {
    if (engine::Button* ok = okBtn.Get()) ok->SetInteractable(b);
    SetActive(okBtn, b);
    SetActive(offBtn, !b);
}

// Runs when the stone event reports a change, and compares the coins with the price of the maximum
// set at opening.
void openHechengPanel::UpdateStone() {
    // Only ever turned off: a dialog opened short of coins keeps its coin-bound slider.
    if (isGoldEnough)
        isGoldEnough = PlayerData::Instance().Coin >= static_cast<std::int64_t>(maxCnt) * UnitPrice(lowType);
}

void openHechengPanel::touchOkBtn() {
    Mining* mining = EconomyManager::Instance().mining();
    // Without a mining object nobody counts as working, and the synthesis goes ahead unasked.
    const int useCnt = mining ? mining->GetWorkingCount(lowType) : 0;
    // With 10 owned, 8 to be spent and 4 working, only 2 remain, so the player is asked first.
    if (lowOwnCnt - lowCnt < useCnt) {
        CommonMethod::ShowHintBox("确  认", "取  消", "提  示",
                                  [self = engine::Ref<openHechengPanel>(this)] {
                                      if (openHechengPanel* panel = self.Get()) panel->Synthesise(true);
                                  },
                                  nullptr, "本次进阶后人口数量不足\n将会停止部分工坊驻排", true, nullptr);
        return;
    }
    Synthesise(false);
}

// Applies the counts chosen on the slider. removeWorkers is true only after the player has agreed
// to withdraw workers.
void openHechengPanel::Synthesise(bool removeWorkers) {
    SoundManager::Instance().PlaySound(kButtonSound);
    TipsManager::Instance().ShowTip("获得" + PlayerData::GetZorbitName(highType).value_or("") + "形态X" +
                                    std::to_string(highCnt));
    PlayerData& player = PlayerData::Instance();
    // From the count read at opening: the tap does not test the price again.
    player.SetPopulation(lowOwnCnt - lowCnt, lowType);
    if (removeWorkers)
        if (Mining* mining = EconomyManager::Instance().mining())
            mining->RemoveWorkers(lowType, mining->GetWorkingCount(lowType) + lowCnt - lowOwnCnt);
    player.AddPopulation(highCnt, highType, true);
    player.SubCoin(static_cast<std::int64_t>(highCnt) * UnitPrice(lowType));
    // Sent after the population and coins have changed, so listeners read the new values.
    EventManager::Instance().Dispatch<EventType::UI_UpdateStone>();
    SaveDataManager::SaveInt(SaveKeys::TowerEndlessData_isContinue, 1);
    Notify::Achievement(Achieve::ZORBIT_COMBINE, std::to_string(highCnt));
    AnalyticsUtil::Track(EventKey::combine, {{"#obj_name", std::to_string(highType)}, {"#times", highCnt}});
    SaveDataManager::Checkpoint();
    Close(true);
}

void openHechengPanel::toucOffBtn() {
    // While mining is locked the tap does nothing, not even a sound.
    if (!DataManager::Instance().IsUnlocked(FunctionType::mining)) return;
    SoundManager::Instance().PlaySound(kButtonSound);
    if (lowOwnCnt <= 1) TipsManager::Instance().ShowTip(PlayerData::GetZorbitName(lowType).value_or("") + "数量不足");
}

void openHechengPanel::touchCloseBtn() { Close(true); }

void openHechengPanel::Close(bool flag) {
    SoundManager::Instance().PlaySound(kPopupSound);
    // Disconnected before the base class closes the dialog, so no later stone event reaches it.
    m_onUpdateStone.Disconnect();
    BaseUI::Close(flag);
}
