// GainPowerPanel: 20 stamina for a rewarded advert, at most 10 times a day.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// The day's count lives in the store ("GainPowerPanelAd") and is reset only when the dialog
// is created after the day's timer ("GainPowerPanelAd_time_data", running from the last
// advert to the next midnight) has run out. One advert per opening: its reward closes the
// dialog.
class GainPowerPanel : public BaseUI {
public:
    static constexpr const char* kTimerName = "GainPowerPanelAd_time_data";
    static constexpr int kDailyLimit = 10;
    static constexpr int kStaminaPerAdvert = 20;

    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Button> abBtn;
    engine::Ref<engine::GameObject> overUI;
    engine::Ref<engine::Button> closeBtn;

    void AdGetPower();
    void touchCloseBtn();
    // The advert's reward: counts it, starts the day's timer, closes, grants the stamina.
    void OnPowerAdReward();
    // Plays "弹出框开-正常" and drops the advert manager's pending callbacks before closing.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
