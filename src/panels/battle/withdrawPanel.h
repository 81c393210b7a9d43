// withdrawPanel: the offer to take back the last swipe of the endless trial by advert.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
}  // namespace engine

// Opened by the battle screen (paused first) from the undo button (over false) or when the
// endless board is stuck with units left (over true: declining ends the run).
class withdrawPanel : public BaseUI {
public:
    engine::Ref<engine::Button> breakBtn;
    engine::Ref<engine::Button> AdBtn;
    bool over = false;

    // One argument, a bool: over.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchAbBtn();
    void AdWithdraw();
    void TouchbreakBtn();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
