// JinjieData: filling, the upgrade tap and the stand-in button.
#include "panels/progression/JinjieData.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/JinJieUpTenBtn.h"
#include "panels/progression/getGoldPanel.h"
#include "data/Notify.h"
#include "services/AnalyticsUtil.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/TextWidgets.h"

using namespace ProgressionUi;

namespace {

// A long press ends with a click: that click buys nothing (and clears the press).
bool SwallowLongPress(engine::GameObject* button) {
    // A button that is null or has no JinjieBtn gives false, so its click is handled as an
    // ordinary tap.
    auto* press = button ? button->GetComponent<JinjieBtn>() : nullptr;
    if (!press || !press->isChangya) return false;
    press->isChangya = false;
    return true;
}

}  // namespace

void JinjieData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("upBtn", &JinjieData::upBtn)
        .Ref("levelText", &JinjieData::levelText)
        .Ref("nameText", &JinjieData::nameText)
        .Ref("nextDps", &JinjieData::nextDps)
        .Ref("nowDps", &JinjieData::nowDps)
        .Ref("tu", &JinjieData::tu)
        .Ref("tenBtn", &JinjieData::tenBtn)
        .Ref("offBtn", &JinjieData::offBtn)
        .Ref("overUI", &JinjieData::overUI)
        .Ref("StarLevel", &JinjieData::StarLevel);
}

// Fills the whole item for one type. The cost is that of the next level, with -1 meaning that no
// further level exists. zorbitId has to be stored before the Show methods run, because ShowNowDps
// and ShowNextDps read it rather than taking the type as an argument.
void JinjieData::setData(int type, const BigInteger& cost) {
    SetText(StarLevel, std::to_string(TowerEndlessData::Instance().GetStarLevel(type)));
    zorbitId = type;
    if (JinJieUpTenBtn* ten = tenBtn.Get()) ten->setData(type);
    SetSprite(tu, PlayerData::GetTowerSpritePath(type));
    if (BigInteger(PlayerData::Instance().Coin) < cost) upBtn_interactable(false);
    SetText(nameText, PlayerData::GetZorbitName(type).value_or(""));
    // At the top level the cost, level and gain texts are not filled from the tables; ShowMaxLevel
    // replaces them and the rest is skipped.
    if (cost == BigInteger(-1)) {
        ShowMaxLevel();
        return;
    }
    SetCostText(cost.ToInt64());
    ShowLevel(TowerData::Instance().GetUnitLevel(type));
    ShowNowDps();
    // The gain is asked for the level being bought: a unit at level 7 shows "Lv.7" and the gain of
    // level 8.
    ShowNextDps(TowerData::Instance().GetUnitLevel(type) + 1);
    // Must stay last: it copies the cost and gain texts that SetCostText and ShowNextDps have just
    // written.
    offBtnUpdate();
}

void JinjieData::Start() {
    touch_cnt = 0;
    // Both buttons' long presses reveal this item's ten-times button.
    engine::GameObject* ten = tenBtn.Get() ? tenBtn.Get()->gameObject() : nullptr;
    // Only a long press without a target of its own receives this item's ten-times button; one
    // already set is kept. Missing buttons are passed over.
    for (engine::GameObject* button : {upBtn.Get(), offBtn.Get() ? offBtn.Get()->gameObject() : nullptr})
        if (auto* press = button ? button->GetComponent<JinjieBtn>() : nullptr; press && !press->tenBtn.Get())
            press->tenBtn = engine::Ref<engine::GameObject>(ten);
    if (auto* b = upBtn.Get() ? upBtn.Get()->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener(this, &JinjieData::TouchUpBtn);
    BindClick(offBtn, this, &JinjieData::toucOffBtn);
    RebuildPriceRow();
}

void JinjieData::OnEnable() {
    // Zero means setData has not run yet, so there is no type to look up.
    if (zorbitId == 0) return;
    SetText(StarLevel, std::to_string(TowerEndlessData::Instance().GetStarLevel(zorbitId)));
    ShowNowDps();
}

void JinjieData::ShowMaxLevel() {
    SetText(levelText, "Lv.Max");
    SetActive(upBtn, false);
    ShowNowDps();
    SetActive(overUI, true);
}

// The path is child 0, the price row, then its child 1. offBtnUpdate reads the cost back through
// the same path, so the two must change together.
void JinjieData::SetCostText(std::int64_t cost) { SetText(TextAt(upBtn.Get(), {0, 1}), BigNumber::Format(cost)); }

void JinjieData::ShowLevel(int level) { SetText(levelText, "Lv." + std::to_string(level)); }

void JinjieData::ShowNowDps() { SetText(nowDps, BigNumber::Format(BattleFormular::GetTowerAttack(zorbitId))); }

void JinjieData::ShowNextDps(int level) {
    SetText(nextDps, "+" + BigNumber::Format(BattleFormular::GetTowerLevelGain(zorbitId, level)));
}

void JinjieData::RebuildPriceRow() { RebuildLayout(ChildAt(upBtn.Get(), 0)); }

// Swaps the two buttons: true shows upBtn and hides offBtn, false does the reverse, so the price
// stays visible while the coins are short.
void JinjieData::upBtn_interactable(bool b) {
    if (engine::GameObject* up = upBtn.Get()) {
        if (auto* button = up->GetComponent<engine::Button>()) button->SetInteractable(b);
        up->SetActive(b);
    }
    SetActive(offBtn, !b);
}

void JinjieData::offBtnUpdate() {
    engine::Button* off = offBtn.Get();
    if (!off) return;
    const engine::Text* gain = nextDps.Get();
    SetText(TextAt(off->gameObject(), {1}), gain ? gain->text() : std::string());
    const engine::Text* cost = TextAt(upBtn.Get(), {0, 1});
    SetText(TextAt(off->gameObject(), {0, 1}), cost ? cost->text() : std::string());
    RebuildLayout(ChildAt(off->gameObject(), 0));
}

void JinjieData::TouchUpBtn() {
    // Checked before anything else, so the click that ends a long press neither buys a level nor
    // counts toward the third tap.
    if (SwallowLongPress(upBtn.Get())) return;
    SoundManager::Instance().PlaySound(kButtonSound);
    if (TowerData::Instance().UpgradeUnit(zorbitId)) {
        TowerEndlessData::Instance().RecalcAttack();
        // Read after the purchase, so this is the price of the following level; -1 means the level
        // just bought was the last.
        const std::int64_t cost = BattleFormular::GetTowerUpgradeCost(zorbitId);
        if (cost == -1) {
            ShowMaxLevel();
        } else {
            if (PlayerData::Instance().Coin < cost) upBtn_interactable(false);
            SetCostText(cost);
            const int level = TowerData::Instance().GetUnitLevel(zorbitId);
            ShowLevel(level);
            ShowNowDps();
            ShowNextDps(level + 1);
        }
        Notify::Achievement(Achieve::TECH_UPGRADE, Notify::kCountOne);
        AnalyticsUtil::Track(EventKey::unitUpgrade, {{"#obj_name", zorbitId}, {"#times", 1}});
        Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::UpGradeZorbit>();
        // A paid level is kept whatever happens next.
        SaveDataManager::Checkpoint();
        // The last level does not count toward the ten-times button.
        if (cost == -1) return;
    }
    // A tap whose upgrade was refused counts too. Taps one and two leave the counter at 1 and 2;
    // the third reaches 3, resets it to 0 and shows the ten-times button.
    if (++touch_cnt >= 3) {
        touch_cnt = 0;
        if (JinJieUpTenBtn* ten = tenBtn.Get()) ten->Show();
    }
    RebuildPriceRow();
    offBtnUpdate();
}

void JinjieData::toucOffBtn() {
    // Comes before the unlock check so that the long-press flag is cleared even while mining is
    // locked; otherwise it would linger and swallow a later click.
    if (SwallowLongPress(offBtn.Get() ? offBtn.Get()->gameObject() : nullptr)) return;
    if (!DataManager::Instance().IsUnlocked(FunctionType::mining)) return;
    SoundManager::Instance().PlaySound(kButtonSound);
    if (getGoldPanel::isok()) UIManager::Instance().OpenUI("getGoldPanel", nullptr, {});
}
