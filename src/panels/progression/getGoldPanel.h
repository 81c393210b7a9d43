// getGoldPanel: the gold panel: an hour of the factories' output for a rewarded advert, at
// most 10 times a day (the rules are GoldAdvert's).
#pragma once

#include <cstdint>

#include "economy/GoldAdvert.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// Opened by name with no arguments: the start screen's gold "+", the advancement item's
// stand-in button and the ten-times button. The day's count is stored ("getGoldPanelAd");
// the day's timer ("getGoldPanelAd_time_data") runs from the last advert to the next midnight.
// One advert per opening: its reward pays and closes the panel.
class getGoldPanel : public BaseUI {
public:
    static constexpr const char* kTimerName = GoldAdvert::kTimerName;
    static constexpr int kDailyLimit = GoldAdvert::kDailyLimit;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::GameObject> overUI;
    engine::Ref<engine::Button> closeBtn;

    // GoldAdvert::IsOpen and GoldAdvert::CoinsPerAdvert, by the names the screens use.
    static bool isok() { return GoldAdvert::IsOpen(); }
    static std::int64_t CoinsPerAdvert() { return GoldAdvert::CoinsPerAdvert(); }

    void OnClickAd();
    void OnAdReward();
    void OnClickClose();
    // Drops the advert manager's pending callbacks before closing.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
