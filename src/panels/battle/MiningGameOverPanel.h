// MiningGameOverPanel: the end of a mining fight: success or failure, the boss's rewards
// after a win, and the way back that marks a beaten boss dead.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Opened by the battle screen when the mining mode ends its fight (the mode has stopped the
// battle itself). It grants nothing: the mining screens pay the boss's rewards.
class MiningGameOverPanel : public BaseUI {
public:
    static constexpr const char* kWinTitle = "挑战成功";
    static constexpr const char* kLossTitle = "挑战失败";

    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> logoText;
    engine::Ref<engine::Text> logoTextD;
    engine::Ref<engine::GameObject> loseNode;
    engine::Ref<engine::GameObject> winNode;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> RapCntText;
    engine::Ref<engine::Text> popText;
    engine::Ref<engine::Button> breakBtn;
    bool isWin = false;

    // One argument, a bool: the boss was beaten.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void touchBreakBtn();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
