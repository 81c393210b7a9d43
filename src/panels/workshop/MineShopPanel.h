// MineShopPanel: the mining shop, reached from the workshop page once the shop is open. Three
// counters, each showing its current offer: level-1 Zorbits and rune stones for coins (the
// day's first purchase free), and a Zorbit of a drawn level for watching an advert.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One counter of the shop, a row of the shop's template; `shopType` (1, 2 or 3) is set by
// the template. Every rule and count is the shop's (`Shop`); the row only shows them.
class MineShopCounter : public engine::Component {
public:
    static constexpr const char* kNoCoinsTip = "金币不足";
    static constexpr const char* kSoldOutTodayTip = "今日已售罄，明日0点刷新";
    static constexpr const char* kAdvertFailedTip = "广告未看完，未获得奖励";

    int shopType = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> amountText;   // "X5"
    engine::Ref<engine::GameObject> price;  // the coin price, absent for free and advert offers
    engine::Ref<engine::Text> priceText;    // red while the coins fall short
    engine::Ref<engine::Button> buyBtn;     // coin counters: "免费" or "购买"
    engine::Ref<engine::Button> adBtn;      // the Zorbit counter's advert
    engine::Ref<engine::Button> soldOutBtn;  // sold out: a tap says until when
    engine::Ref<engine::Text> refreshText;   // when the counter offers again

    // Draws the counter's current offer.
    void Refresh();
    void OnClickBuy();
    void OnClickAd();
    void OnClickSoldOut();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;

private:
    void ShowCoinCounter();
    void ShowZorbitCounter();
    void OnAdvertWatched();
    std::string SoldOutTip() const;
};

// Opened by name ("MineShopPanel") with no arguments; its counters refresh once a second, so
// a counter comes back on offer while the screen is open.
class MineShopPanel : public BaseUI {
public:
    static constexpr const char* kName = "MineShopPanel";

    std::vector<engine::Ref<MineShopCounter>> counters;
    engine::Ref<engine::Button> closeBtn;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void Close(bool flag) override;
    void OnClickClose();
    // Every counter again, and the workshop's red dots with them.
    void RefreshAll();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Update() override;

private:
    float m_sinceRefresh = 0.0f;
};
