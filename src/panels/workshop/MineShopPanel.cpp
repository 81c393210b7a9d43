// MineShopPanel: the mining shop's counters, their offers and their refusals.
#include "panels/workshop/MineShopPanel.h"

#include <cmath>
#include <cstdint>

#include "core/CommonMethod.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "economy/Amount.h"
#include "economy/Shop.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/progression/WorkshopRedDots.h"
#include "panels/workshop/WorkshopUi.h"
#include "services/AdManager.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

using namespace ProgressionUi;

namespace {

// The price in red while the coins fall short of it; the text's own colour otherwise.
constexpr engine::Color kShortColor{0.72f, 0.11f, 0.11f, 1.0f};
constexpr engine::Color kPriceColor{0.35f, 0.23f, 0.10f, 1.0f};
// Icon and name for the Zorbit counter while no level is on offer; the name also stands in when a
// level has no name of its own.
constexpr const char* kZorbitGiftIcon = "image/workshop/zorbitGift";
constexpr const char* kZorbitGiftName = "高阶佐比特";

// Maps the goods codes of the shop table to pictures. A code not listed gives an empty path, so a
// new kind of goods needs an entry here and in GoodsName.
std::string GoodsIcon(const std::string& goods) {
    if (goods == "FS") return "image/fushi";
    if (goods == "pop1") return "image/res_pop1";
    return "";
}

std::string GoodsName(const std::string& goods) {
    if (goods == "FS") return "符石";
    if (goods == "pop1") return PlayerData::GetZorbitName(1).value_or("佐比特");
    return "";
}

// Searches from the row's own object up through its parents, so the template may nest counters at
// any depth. Returns null when no ancestor carries the panel, and callers then skip the refresh.
MineShopPanel* OwningPanel(engine::GameObject* row) {
    for (engine::GameObject* o = row; o; o = o->parent())
        if (auto* panel = o->GetComponent<MineShopPanel>()) return panel;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ counter

void MineShopCounter::Describe(engine::ComponentDescriptor& d) {
    d.Field("shopType", &MineShopCounter::shopType)
        .Ref("icon", &MineShopCounter::icon)
        .Ref("nameText", &MineShopCounter::nameText)
        .Ref("amountText", &MineShopCounter::amountText)
        .Ref("price", &MineShopCounter::price)
        .Ref("priceText", &MineShopCounter::priceText)
        .Ref("buyBtn", &MineShopCounter::buyBtn)
        .Ref("adBtn", &MineShopCounter::adBtn)
        .Ref("soldOutBtn", &MineShopCounter::soldOutBtn)
        .Ref("refreshText", &MineShopCounter::refreshText);
}

// Each counter binds all three buttons whatever its shopType; the draw methods decide which of
// them can be seen.
void MineShopCounter::Awake() {
    BindClick(buyBtn, this, &MineShopCounter::OnClickBuy);
    BindClick(adBtn, this, &MineShopCounter::OnClickAd);
    BindClick(soldOutBtn, this, &MineShopCounter::OnClickSoldOut);
}

void MineShopCounter::Refresh() {
    if (shopType == Shop::kZorbitShopType) ShowZorbitCounter();
    else ShowCoinCounter();
}

// Draws from Shop::CurrentRow: a row is the current offer, and null means sold out. The buy and
// sold-out buttons are switched on opposite conditions, so exactly one is meant to show.
void MineShopCounter::ShowCoinCounter() {
    const auto& goods = Shop::Goods();
    // The shop type may have no goods list, or an empty one. Both are ruled out before front() is
    // used for the sold-out name and picture.
    auto list = goods.find(shopType);
    const Table_endless_mine_shop::Data* row = Shop::CurrentRow(shopType);
    // A sold-out counter still says what it sells.
    const std::string kind = row ? row->goods : (list != goods.end() && !list->second.empty() ? list->second.front().goods : "");
    SetSprite(icon, GoodsIcon(kind));
    SetText(nameText, GoodsName(kind));
    SetActive(adBtn, false);
    SetActive(buyBtn, row != nullptr);
    SetActive(soldOutBtn, row == nullptr);
    SetText(refreshText, row ? "" : "明日0点刷新");
    if (!row) {
        SetText(amountText, "");
        SetActive(price, false);
        return;
    }
    SetText(amountText, "X" + row->amount);
    // Free is decided on the table's text, so only the exact string "0" hides the price and
    // changes the button's label.
    const bool free = row->price == "0";
    SetActive(price, !free);
    if (engine::Button* b = buyBtn.Get()) SetText(TextAt(b->gameObject(), {0}), free ? "免费" : "购买");
    if (free) return;
    SetText(priceText, FormatAmount(row->price));
    std::int64_t cost = 0;
    // A price that cannot be parsed is not treated as too expensive: it keeps the normal colour.
    // Having exactly the price is enough, so 500 coins against a price of 500 are not short.
    const bool shortOfCoins = Amount::TryParse(row->price, cost) && PlayerData::Instance().Coin < cost;
    // The colour is set in both cases, because the same text object is redrawn and would otherwise
    // stay red after the player earned enough coins.
    if (engine::Text* t = priceText.Get()) t->SetColor(shortOfCoins ? kShortColor : kPriceColor);
}

// The offered level steers everything here: above 0 it is the Zorbit on offer, and 0 or less means
// sold out. The coin button and price are switched off each time, leaving either the advert or the
// sold-out button.
void MineShopCounter::ShowZorbitCounter() {
    const int level = Shop::OfferedZorbitLevel();
    SetActive(buyBtn, false);
    SetActive(price, false);
    SetActive(adBtn, level > 0);
    SetActive(soldOutBtn, level <= 0);
    SetSprite(icon, level > 0 ? PlayerData::GetTowerSpritePath(level) : kZorbitGiftIcon);
    SetText(nameText, level > 0 ? PlayerData::GetZorbitName(level).value_or(kZorbitGiftName) : kZorbitGiftName);
    SetText(amountText, level > 0 ? "X1" : "");
    const double left = Shop::ZorbitSoldOutSecondsLeft();
    // Seconds are rounded up so that the countdown does not reach zero early: 0.4 seconds left
    // still counts as 1.
    SetText(refreshText, level > 0 ? "" : CommonMethod::FormatHhMmSs(static_cast<float>(std::ceil(left))) + "后刷新");
}

// The whole panel is refreshed, not just this counter, because spending coins can change which
// prices at the other counters turn red.
void MineShopCounter::OnClickBuy() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // The shop tells the player itself what a purchase gave, or that the coins fall short.
    if (Shop::Buy(shopType) == Shop::BuyResult::SoldOut) TipsManager::Instance().ShowTip(SoldOutTip());
    if (MineShopPanel* panel = OwningPanel(gameObject())) panel->RefreshAll();
}

void MineShopCounter::OnClickAd() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // The offer is checked again at the tap, since the button reflects the last refresh, which may
    // be up to about a second old. Without an offer no advert is started.
    if (Shop::OfferedZorbitLevel() <= 0) {
        TipsManager::Instance().ShowTip(SoldOutTip());
        return;
    }
    AdManager& ads = AdManager::Instance();
    // Opening the panel already loads this advert type, so another load is requested only if the
    // manager has since moved to a different type.
    if (ads.currentType() != AdType::MineShop) ads.LoadRewardVideo(AdType::MineShop);
    // The callback runs after this method has returned, so it holds a Ref and looks the counter up
    // again instead of keeping a raw this. If the counter is gone, nothing is claimed. It is set
    // before the advert is shown so that it is in place when the reward arrives.
    ads.rewardCallback = [self = engine::Ref<MineShopCounter>(this)] {
        if (MineShopCounter* counter = self.Get()) counter->OnAdvertWatched();
    };
    ads.ShowRewardVideo();
}

// Claims first and refreshes second, so the counters and red dots are drawn from the shop's state
// after the claim.
void MineShopCounter::OnAdvertWatched() {
    Shop::ClaimAdvertZorbit();
    if (MineShopPanel* panel = OwningPanel(gameObject())) panel->RefreshAll();
}

void MineShopCounter::OnClickSoldOut() {
    SoundManager::Instance().PlaySound(kButtonSound);
    TipsManager::Instance().ShowTip(SoldOutTip());
}

// Coin counters have a fixed text because they come back at midnight. The Zorbit counter has its
// own timer, so its wait is computed at the moment of the tap; 3599.2 seconds left is formatted as
// 3600.
std::string MineShopCounter::SoldOutTip() const {
    if (shopType != Shop::kZorbitShopType) return kSoldOutTodayTip;
    const double left = Shop::ZorbitSoldOutSecondsLeft();
    return "已售罄，" + CommonMethod::FormatHhMmSs(static_cast<float>(std::ceil(left))) + "后刷新";
}

// ------------------------------------------------------------------ panel

void MineShopPanel::Describe(engine::ComponentDescriptor& d) {
    d.RefList("counters", &MineShopPanel::counters).Ref("closeBtn", &MineShopPanel::closeBtn);
}

void MineShopPanel::OnUICreate() { BindClick(closeBtn, this, &MineShopPanel::OnClickClose); }

// The advert is requested on opening so that it can load while the player looks at the offers.
void MineShopPanel::OnUIOpen(UICallback, UIArgs) {
    SoundManager::Instance().PlaySound(kPopupSound);
    AdManager::Instance().LoadRewardVideo(AdType::MineShop);
    RefreshAll();
}

// The common redraw for opening, purchases, claimed adverts and the timer. The red dots come after
// Shop::Refresh so that they follow the same counts as the counters.
void MineShopPanel::RefreshAll() {
    // A new day starts the counts afresh before anything is shown.
    Shop::Refresh();
    for (const auto& counter : counters)
        if (MineShopCounter* c = counter.Get()) c->Refresh();
    WorkshopRedDots::RefreshAfterShop();
    // Any refresh restarts the one-second wait, so a purchase also postpones the next timed
    // redraw.
    m_sinceRefresh = 0.0f;
}

void MineShopPanel::Update() {
    // Unscaled time keeps the countdowns moving when game time is slowed or paused. A long frame
    // of 2.5 seconds causes one refresh, not two, as the sum is reset to zero.
    m_sinceRefresh += engine::Time::unscaledDeltaTime();
    if (m_sinceRefresh >= 1.0f) RefreshAll();
}

void MineShopPanel::OnClickClose() {
    SoundManager::Instance().PlaySound(kButtonSound);
    Close(true);
}

// Overridden so that each close made through it, including the close button's, first drops the
// advert callbacks. A reward callback set by a counter therefore does not outlast the screen.
void MineShopPanel::Close(bool flag) {
    AdManager::Instance().ClearCallbacks();
    BaseUI::Close(flag);
}
