// revivePanel: the offer to revive a lost chapter battle by advert, with a 10-second
// countdown that gives up by itself.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Opened by the battle screen at the first loss of a chapter battle, while the chapter mode
// has the battle paused. At most one tick is pending at a time; closing cancels it.
// States: counting → (advert pressed: counting stopped for good) → closed by the revive, the
// give-up button or the end of the countdown.
class revivePanel : public BaseUI {
public:
    static constexpr int kSeconds = 10;
    static constexpr float kTickMs = 1000.0f;

    engine::Ref<engine::Button> breakBtn;
    engine::Ref<engine::Button> AdBtn;
    engine::Ref<engine::Text> numTxt;
    int num = 0;
    bool adnow = false;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void timeBreak();
    void TouchAbBtn();
    void TouchbreakBtn();
    void AdRevive();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    // The run is lost for good: the game-over screen takes over, the battle stays paused.
    void GiveUp();
};
