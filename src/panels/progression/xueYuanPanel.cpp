// xueYuanPanel: the two lists, the header and the toggle styles.
#include "panels/progression/xueYuanPanel.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "data/BattleFormular.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/TowerData.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/progression/BreakScrollItem.h"
#include "panels/progression/JinjieData.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

// Fills two lists with a row for each type reached, one for upgrades and one for breaks, and lets
// two toggles switch between them. Start subscribes to the events, records both toggle styles,
// creates the rows and then binds the toggles. After that, events refresh the header texts and the
// upgrade rows in place from the player data. An upgrade row's type comes from its position in the
// list, so rows must be added in type order with nothing else among them. Closing drops the
// subscriptions before the object is destroyed.
void xueYuanPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("StoneText", &xueYuanPanel::StoneText)
        .Ref("Jinjiecom", &xueYuanPanel::Jinjiecom)
        .Ref("JinjiePanel", &xueYuanPanel::JinjiePanel)
        .RefList("Toggles", &xueYuanPanel::Toggles)
        .Ref("ToggleCover", &xueYuanPanel::ToggleCover)
        .Ref("BreakContent", &xueYuanPanel::BreakContent)
        .Ref("ToggleText1", &xueYuanPanel::ToggleText1)
        .Ref("ToggleTextRtt1", &xueYuanPanel::ToggleTextRtt1)
        .Ref("ToggleText2", &xueYuanPanel::ToggleText2)
        .Ref("ToggleTextRtt2", &xueYuanPanel::ToggleTextRtt2)
        .Ref("breakItemTemplate", &xueYuanPanel::breakItemTemplate)
        .Ref("actText", &xueYuanPanel::actText)
        .Ref("gainPowerBtn", &xueYuanPanel::gainPowerBtn)
        .Ref("breakBtn", &xueYuanPanel::breakBtn)
        .Ref("BreakPanel", &xueYuanPanel::BreakPanel);
}

void xueYuanPanel::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &xueYuanPanel::Close),
        bus.Subscribe<EventType::UI_OnCoinUpdate>(this, &xueYuanPanel::goldUpData),
        bus.Subscribe<EventType::RefreshStone>(this, &xueYuanPanel::stoneUpData),
        bus.Subscribe<EventType::UI_actCntUpData>(this, &xueYuanPanel::actCntUpData)};

    // The template shows the first toggle selected and the second not.
    if (const engine::Text* t = ToggleText1.Get()) toggleOnColor = t->color();
    // The styles are read before the toggle handlers are bound, because OnToggle overwrites the
    // colour and position of both labels.
    if (const engine::Text* t = ToggleText2.Get()) toggleOffColor = t->color();
    if (engine::GameObject* o = ToggleTextRtt1.Get()) toggleOnPos = o->rectTransform()->anchoredPosition();
    if (engine::GameObject* o = ToggleTextRtt2.Get()) toggleOffPos = o->rectTransform()->anchoredPosition();

    LoadUpgradeData();
    LoadBreakData();
    actCntUpData();
    if (engine::Button* b = gainPowerBtn.Get())
        b->onClick.AddListener([] { UIManager::Instance().OpenUI("GainPowerPanel", nullptr, {}); });
    BindClick(breakBtn, this, &xueYuanPanel::TouchbreakBtn);
    // Raised from a timer and not directly in Start, so that listeners run after the setup below.
    // The callback captures nothing, so it does not depend on the panel still being there.
    TimerManager::Instance().DelayExecByMs(1.0f, [](TimerArgs&) {
        EventManager::Instance().Dispatch<EventType::OnEnterXYPanel>();
    });
    // Both toggles share OnToggle, so each handler passes its own toggle along to be told apart.
    for (const auto& ref : Toggles)
        if (engine::Toggle* toggle = ref.Get())
            toggle->onValueChanged.AddListener(
                [self = engine::Ref<xueYuanPanel>(this), t = engine::Ref<engine::Toggle>(toggle)](bool isOn) {
                    if (xueYuanPanel* panel = self.Get()) panel->OnToggle(isOn, t.Get());
                });
    stoneUpData();
    // Either the second toggle or the cover is shown, depending on whether breaks are unlocked.
    const bool breaks = DataManager::Instance().IsUnlocked(FunctionType::Break);
    if (Toggles.size() > 1) SetActive(Toggles[1], breaks);
    SetActive(ToggleCover, !breaks);
}

void xueYuanPanel::LoadUpgradeData() {
    auto item = ResourceManager::Instance().Load<engine::Template>(kItemPath);
    if (!item || !Jinjiecom.Get()) return;
    const int reached = TowerEndlessData::Instance().GetBaseTowerLevel();
    // Counting from 1 puts type t at child t - 1 of an empty list, the position goldUpData reads
    // it from. A reached level of 0 adds no rows.
    for (int t = 1; t <= reached; ++t) {
        engine::GameObject* entry = engine::Instantiate(*item, Jinjiecom.Get());
        if (auto* data = entry ? entry->GetComponent<JinjieData>() : nullptr)
            data->setData(t, BigInteger(BattleFormular::GetTowerUpgradeCost(t)));
    }
}

void xueYuanPanel::LoadBreakData() {
    BreakScrollItem* prefab = breakItemTemplate.Get();
    if (!prefab || !BreakContent.Get()) return;
    const int reached = TowerEndlessData::Instance().GetBaseTowerLevel();
    for (int t = 1; t <= reached; ++t) {
        engine::GameObject* entry = engine::Instantiate(*prefab->gameObject(), BreakContent.Get());
        // The row is copied from an object in the panel, not from a loaded asset; activating the
        // copy lets that object itself stay hidden.
        entry->SetActive(true);
        if (auto* item = entry->GetComponent<BreakScrollItem>()) item->Load(t, gameObject());
    }
}

void xueYuanPanel::goldUpData() {
    engine::GameObject* list = Jinjiecom.Get();
    if (!list) return;
    const std::int64_t coins = PlayerData::Instance().Coin;
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        auto* item = list->GetChild(i)->GetComponent<JinjieData>();
        if (!item) continue;
        // Child 0 is type 1. A child without a JinjieData is skipped but still takes up a type
        // number.
        const int t = static_cast<int>(i) + 1;
        const std::int64_t cost = BattleFormular::GetTowerUpgradeCost(t);
        // A cost of -1 marks a type with no further level. It must be caught before the comparison
        // below, where even 0 coins would count as enough, and before a next level is shown.
        if (cost == -1) {
            item->ShowMaxLevel();
            continue;
        }
        const int level = TowerData::Instance().GetUnitLevel(t);
        // Holding exactly the cost is enough: 500 coins enable an upgrade that costs 500, 499 do
        // not.
        item->upBtn_interactable(coins >= cost);
        item->ShowNowDps();
        item->ShowNextDps(level + 1);
        item->ShowLevel(level);
        item->SetCostText(cost);
        item->RebuildPriceRow();
        item->offBtnUpdate();
    }
}

void xueYuanPanel::actCntUpData() {
    const PlayerData& player = PlayerData::Instance();
    SetText(actText, std::to_string(player.ActCnt) + "/" + std::to_string(player.MaxAct));
}

void xueYuanPanel::stoneUpData() { SetText(StoneText, BigNumber::Format(BigInteger(PlayerData::Instance().BreakStone))); }

void xueYuanPanel::OnToggle(bool isOn, engine::Toggle* toggle) {
    // A switch turns one toggle off and the other on, so sounding for the on alone gives one sound
    // per switch.
    if (isOn) SoundManager::Instance().PlaySound(kPopupSound);
    const bool first = !Toggles.empty() && Toggles[0].Get() == toggle;
    engine::Text* label = first ? ToggleText1.Get() : ToggleText2.Get();
    engine::GameObject* rect = first ? ToggleTextRtt1.Get() : ToggleTextRtt2.Get();
    // The on and off styles serve both labels, although each was taken from a different one at
    // Start.
    if (label) label->SetColor(isOn ? toggleOnColor : toggleOffColor);
    if (rect && rect->rectTransform()) rect->rectTransform()->SetAnchoredPosition(isOn ? toggleOnPos : toggleOffPos);
    // A toggle governs its own panel only, so a switch needs both reports: one hides the old list,
    // the other shows the new.
    SetActive(first ? JinjiePanel : BreakPanel, isOn);
}

// Reached from Close and again from OnDestroy, so it has to bear being run twice.
void xueYuanPanel::Unsubscribe() { m_subscriptions.Clear(); }

void xueYuanPanel::Close() {
    Unsubscribe();
    // The check keeps a repeated Close from destroying the object a second time.
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

void xueYuanPanel::OnDestroy() { Unsubscribe(); }
