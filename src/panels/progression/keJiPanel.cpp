// The tech page and its items.
#include "panels/progression/keJiPanel.h"

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/TechniqueData.h"
#include "data/TimeDataCom.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticsUtil.h"
#include "tables/Table_technique.h"
#include "ui/CommonMethodHints.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace ProgressionUi;

namespace {

// Builds one item per tech in the order of this list and keeps each in step with the player's tech
// coins, progress and timers. The panel owns the event subscriptions and passes events on: a coin
// update refreshes the items, and a timer event reaches the one item of its tech. Items never
// raise a level themselves; they ask kejiLoop or the timer store, then read the level back from
// TechniqueData. Closing the panel drops the subscriptions before it destroys the page.
constexpr TechniqueType kTechs[] = {TechniqueType::Atk,   TechniqueType::Crit,  TechniqueType::Speed,
                                    TechniqueType::kj_hc, TechniqueType::kj_th, TechniqueType::Reborn};
constexpr engine::Color kShortColor{244.0f / 255.0f, 92.0f / 255.0f, 92.0f / 255.0f, 1.0f};

// Null when the table has no row for that type and level, so callers test the result before using
// it.
const Table_technique::Data* Row(TechniqueType type, int level) {
    return Table_technique::Rows().Find(Table_technique::KeyOf(static_cast<int>(type), level));
}

bool Affordable(const Table_technique::Data& row) { return BigInteger(row.cost) <= PlayerData::Instance().TechCoin; }

std::string Explanation(TechniqueType type, int level) {
    const Table_technique::Data* row = Row(type, level);
    return row ? row->desc : std::string();
}

}  // namespace

// --- keJiData ---

void keJiData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("tu", &keJiData::tu)
        .Ref("nameText", &keJiData::nameText)
        .Ref("explane", &keJiData::explane)
        .Ref("LvText", &keJiData::LvText)
        .Ref("upBtn", &keJiData::upBtn)
        .Ref("adBtn", &keJiData::adBtn)
        .Ref("timeText", &keJiData::timeText)
        .Ref("lockText", &keJiData::lockText)
        .Ref("overUI", &keJiData::overUI);
}

std::string keJiData::TimerName(TechniqueType type, int level) {
    return "keji_" + TechniqueTypeName(type) + "_" + std::to_string(level);
}

// Splits the level key by thousands: 3012 gives 3012 / 1000 = 3 and 3012 % 1000 = 12, shown as
// "3-12".
std::string keJiData::LockText(int unlockLevel) {
    return std::to_string(unlockLevel / 1000) + "-" + std::to_string(unlockLevel % 1000);
}

// Uses the same layout as a row's unlockLevel, so the two compare as plain integers: chapter 2
// level 15 is 2015 and lies below 3001. This order holds while levels stay under 1000.
int keJiData::ProgressPoint() {
    const PlayerData& player = PlayerData::Instance();
    return player.MaxChapter * 1000 + player.NowMaxLevel;
}

int keJiData::MaxLevel() const { return TechniqueData::GetTechMaxLevel(techId); }

engine::GameObject* keJiData::TimerPanel() const { return timeText.Get() ? timeText.Get()->gameObject()->parent() : nullptr; }

engine::GameObject* keJiData::LockPanel() const { return lockText.Get() ? lockText.Get()->gameObject()->parent() : nullptr; }

void keJiData::SetCost(int cost) {
    if (engine::Button* b = upBtn.Get()) SetText(TextAt(b->gameObject(), {0, 1}), BigNumber::Format(BigInteger(cost)));
}

// Hides the upgrade button as well, so callers that show the button must do so before calling
// this.
void keJiData::ShowLock(int unlockLevel) {
    SetActive(upBtn, false);
    SetActive(LockPanel(), true);
    SetText(lockText, LockText(unlockLevel));
}

// Shared by lvUp and upUpBtnData. It does not show the upgrade button itself, so a coin update
// during a running timer leaves the button hidden.
void keJiData::ShowNext(const Table_technique::Data& next) {
    SetCost(next.cost);
    const bool affordable = Affordable(next);
    if (engine::Button* b = upBtn.Get()) b->SetInteractable(affordable);
    textMove(affordable);
    if (ProgressPoint() >= next.unlockLevel) SetActive(LockPanel(), false);
    else ShowLock(next.unlockLevel);
}

void keJiData::Start() {
    BindClick(upBtn, this, &keJiData::touchUpBtn);
    BindClick(adBtn, this, &keJiData::touchAdBtn);
    if (engine::Button* b = upBtn.Get()) RebuildLayout(ChildAt(b->gameObject(), 0));
}

void keJiData::setData(TechniqueType type) {
    techId = type;
    nowLv = TechniqueData::Instance().GetTechLevel(type);
    const int max = MaxLevel();
    SetText(LvText, "Lv" + std::to_string(nowLv));
    // The row to show is the next level's, or the current one once the maximum is reached: level 3
    // of 10 shows row 4, level 10 shows row 10.
    int shown = nowLv;
    if (nowLv < max) {
        shown = nowLv + 1;
    } else {
        SetActive(upBtn, false);
        SetActive(adBtn, false);
        SetActive(overUI, true);
    }
    // The timer is stored under the current level, not the one being bought, so nowLv has to be
    // read before this lookup.
    const int left = TimeDataCom::Instance().GetRemainingSeconds(TimerName(techId, nowLv));
    if (left < 1) {
        SetActive(TimerPanel(), false);
        // The maximum is tested again here because the branch above has already hidden the button
        // for a finished tech.
        if (nowLv < max) SetActive(upBtn, true);
        SetActive(adBtn, false);
    } else {
        SetActive(upBtn, false);
        SetActive(adBtn, true);
        SetActive(TimerPanel(), true);
        SetText(timeText, CommonMethod::FormatHhMmSs(static_cast<float>(left)));
    }
    const Table_technique::Data* row = Row(techId, shown);
    if (!row) return;
    SetText(nameText, row->name);
    // At level 0 the shown row is level 1, so its own description stands in for the current
    // level's.
    SetText(explane, nowLv > 0 ? Explanation(techId, nowLv) : row->desc);
    SetCost(row->cost);
    engine::Button* up = upBtn.Get();
    if (up && !Affordable(*row)) up->SetInteractable(false);
    // Reads the button's state back, so the label offsets and the cost colour match whether it can
    // be pressed.
    textMove(up && up->interactable());
    SetSprite(tu, "image/kejiUI/" + row->icon);
    // Comes last so that the lock overrides the button shown further up.
    if (ProgressPoint() < row->unlockLevel) ShowLock(row->unlockLevel);
}

void keJiData::touchUpBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // At the maximum level there is no next row, and the tracked name is then empty.
    const Table_technique::Data* next = Row(techId, nowLv + 1);
    AnalyticsUtil::Track(EventKey::techniqueUpgrade, {{"#obj_name", next ? next->name : std::string()}});
    // Goes through the same call as a finished timer, with zero for both numbers. The item's own
    // display is not touched here; it changes when timeUP or upUpBtnData is called.
    if (kejiLoop* loop = DataManager::Instance().keji()) loop->OnTechTimerDone(techId, 0, 0);
    EventManager::Instance().Dispatch<EventType::UI_OnCoinUpdate>();
}

// Receives the seconds left. Any value below 1, negative ones included, counts as finished and
// refreshes the item for its new level.
void keJiData::timeUP(int seconds) {
    SetText(timeText, CommonMethod::FormatHhMmSs(static_cast<float>(seconds)));
    if (seconds < 1) lvUp();
}

void keJiData::lvUp() {
    // Shown first, because ShowNext may hide it again through the lock and the maximum branch
    // hides it too.
    SetActive(upBtn, true);
    SetActive(TimerPanel(), false);
    SetActive(adBtn, false);
    // Read back rather than incremented, so TechniqueData must already hold the new level when the
    // timer event arrives.
    nowLv = TechniqueData::Instance().GetTechLevel(techId);
    SetText(LvText, "Lv" + std::to_string(nowLv));
    if (nowLv < MaxLevel()) {
        const Table_technique::Data* next = Row(techId, nowLv + 1);
        if (!next) return;
        ShowNext(*next);
        SetText(explane, nowLv < 1 ? next->desc : Explanation(techId, nowLv));
    } else {
        SetActive(overUI, true);
        SetActive(upBtn, false);
        SetText(explane, Explanation(techId, nowLv));
    }
}

void keJiData::upUpBtnData() {
    if (nowLv >= MaxLevel()) {
        SetActive(upBtn, false);
        return;
    }
    const Table_technique::Data* next = Row(techId, nowLv + 1);
    if (!next) return;
    ShowNext(*next);
    // The cost text may have changed its width, so the group that holds it is laid out again.
    if (engine::Button* b = upBtn.Get()) RebuildLayout(ChildAt(b->gameObject(), 0));
}

// Moves the button's content with its look: when the button cannot be pressed, the cost group sits
// 6.6 units lower (-9.2 to -15.8) and the second child 5.4 lower (26.7 to 21.3), and the cost
// turns red.
void keJiData::textMove(bool interactable) {
    engine::Button* b = upBtn.Get();
    if (!b) return;
    if (engine::GameObject* group = ChildAt(b->gameObject(), 0))
        group->transform().SetLocalPosition(interactable ? engine::Vec2{-3.4f, -9.2f} : engine::Vec2{-3.4f, -15.8f});
    if (engine::GameObject* second = ChildAt(b->gameObject(), 1))
        second->transform().SetLocalPosition(interactable ? engine::Vec2{0.0f, 26.7f} : engine::Vec2{0.0f, 21.3f});
    if (engine::Text* cost = TextAt(b->gameObject(), {0, 1})) cost->SetColor(interactable ? engine::Color::White() : kShortColor);
}

void keJiData::touchAdBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    AdManager::Instance().LoadRewardVideo(AdType::TechUpgrade);
    // The page can be closed while the box is open, so the confirm handler goes through a Ref and
    // does nothing once the item is gone. Cancelling clears the advert callbacks.
    CommonMethod::ShowHintBoxAlt(
        "广告加速", "取消", "科技加速",
        [self = engine::Ref<keJiData>(this)] {
            if (keJiData* item = self.Get()) item->WatchSpeedUpAdvert();
        },
        [] { AdManager::Instance().ClearCallbacks(); }, "观看广告立即完成", true, nullptr);
}

void keJiData::WatchSpeedUpAdvert() {
    AdManager& ads = AdManager::Instance();
    // The callback is set before the advert is shown, so the reward finds it in place.
    ads.rewardCallback = [self = engine::Ref<keJiData>(this)] {
        if (keJiData* item = self.Get()) item->OnSpeedUpAdvertRewarded();
    };
    ads.ShowRewardVideo();
}

// Restarts the timer with zero seconds under the name setData looked up. nowLv must therefore
// still be the level at which the upgrade began.
void keJiData::OnSpeedUpAdvertRewarded() { TimeDataCom::Instance().StartTimer(TimerName(techId, nowLv), 0); }

// --- keJiPanel ---

void keJiPanel::Describe(engine::ComponentDescriptor& d) { d.Ref("com", &keJiPanel::com); }

void keJiPanel::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::UI_On_KJ_CoinUpdate>(this, &keJiPanel::UpdateDiamond),
        bus.Subscribe<EventType::UI_closeStartMainUI>(this, &keJiPanel::close),
        bus.Subscribe<EventType::UI_kejiTimeUp>(this, &keJiPanel::OnTechTimeUp)};
    items.clear();
    auto item = ResourceManager::Instance().Load<engine::Template>(kItemPath);
    for (TechniqueType type : kTechs) {
        engine::GameObject* entry = item && com.Get() ? engine::Instantiate(*item, com.Get()) : nullptr;
        auto* data = entry ? entry->GetComponent<keJiData>() : nullptr;
        // A failed load, a missing container or a prefab without keJiData skips that tech, which
        // then has no entry in the map.
        if (!data) continue;
        data->setData(type);
        items[type] = engine::Ref<keJiData>(data);
    }
    // The header shows tech coins in place of the coins while this page is open.
    bus.Dispatch<EventType::UI_showGolde>(false);
    bus.Dispatch<EventType::UI_showKJGolde>(true);
}

// Walks the container's children rather than the map and passes over children that are not items.
void keJiPanel::UpdateDiamond() {
    engine::GameObject* list = com.Get();
    for (std::size_t i = 0; list && i < list->childCount(); ++i)
        if (auto* item = list->GetChild(i)->GetComponent<keJiData>()) item->upUpBtnData();
}

void keJiPanel::OnTechTimeUp(TechniqueType type, int seconds) {
    auto it = items.find(type);
    // Events for techs without an item are ignored, and the Ref is tested in case the item has
    // been destroyed.
    if (it != items.end())
        if (keJiData* item = it->second.Get()) item->timeUP(seconds);
}

void keJiPanel::Unsubscribe() { m_subscriptions.Clear(); }

void keJiPanel::close() {
    // Done first, so the events dispatched below cannot call back into a closing page.
    Unsubscribe();
    auto& bus = EventManager::Instance();
    // Puts both header flags back to the reverse of what Start sent.
    bus.Dispatch<EventType::UI_showGolde>(true);
    bus.Dispatch<EventType::UI_showKJGolde>(false);
    if (!IsDestroyed()) engine::Destroy(gameObject());
}

// Covers a page destroyed without close; after close the list is already empty.
void keJiPanel::OnDestroy() { Unsubscribe(); }
