// FightSubScreen: what every sub-screen of the fight page shares (milestones, achievements,
// handbook): its back button, and leaving when the fight tab is tapped again or the start
// screen switches tabs.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
}  // namespace engine

// Sits on the root of the sub-screen's template beside the screen's own component. The
// fight page hides its content while a sub-screen is up and shows it again on
// UI_breakStartPanelFight, so every way out that leaves the fight page standing raises it.
class FightSubScreen : public engine::Component {
public:
    engine::Ref<engine::Button> backBtn;

    // The back button: raises UI_breakStartPanelFight and closes.
    void TouchBackBtn();
    // UI_breaKFightPanel (the current fight tab tapped again): closes and brings the fight
    // page's content back, so the tap never leaves a blank page.
    void OnBreakFightPanel();
    // UI_closeStartMainUI: the fight page goes too, nothing to bring back.
    void OnCloseStartMainUI();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();

    Core::Events::Subscriptions m_subscriptions;
};
