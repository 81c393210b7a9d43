// getGoldPanel: the gold panel: an hour of the factories' output for a rewarded advert, at
// most 10 times a day.
#pragma once

#include <cstdint>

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
    static constexpr const char* kCountKey = "getGoldPanelAd";
    static constexpr const char* kTimerName = "getGoldPanelAd_time_data";
    static constexpr int kDailyLimit = 10;
    // The least an advert pays, for a mine that turns out next to nothing yet.
    static constexpr std::int64_t kLeastCoins = 1000;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::GameObject> overUI;
    engine::Ref<engine::Button> closeBtn;

    // True while fewer than 10 adverts were counted; otherwise only once the day's timer is
    // absent or has run out, which starts a new count (stored as 0).
    static bool isok();
    // What one advert pays now: an hour of the factories' output, at least kLeastCoins.
    static std::int64_t CoinsPerAdvert();

    void OnClickAd();
    void OnAdReward();
    void OnClickClose();
    // Drops the advert manager's pending callbacks before closing.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
