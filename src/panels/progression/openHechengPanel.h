// openHechengPanel: the synthesis dialog: two Zorbits of type t become one of type t + 1,
// for 100 × 2^t coins each; at most half of the type's owned count (when the dialog opened).
#pragma once

#include <cstdint>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// Opened with [t] (an int) from the synthesis page, for types below the highest. The type's
// synthesis must be unlocked ("hechengLock_<t>" not 0, set by the synthesis page). Zorbits
// working in factories count as owned: a synthesis that would leave fewer Zorbits than
// workers asks first, and on confirmation takes the surplus workers out of their slots.
class openHechengPanel : public BaseUI {
public:
    engine::Ref<engine::Button> okBtn;   // child 1 is the price row, whose child 1 is the price
    engine::Ref<engine::Button> offBtn;  // stands in for okBtn; same price position
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Slider> slider;  // 0 to 1
    engine::Ref<engine::Image> lowIamge;
    engine::Ref<engine::Image> highIamge;
    engine::Ref<engine::Text> lowText;
    engine::Ref<engine::Text> highText;
    engine::Ref<engine::GameObject> lowTextD;
    engine::Ref<engine::GameObject> highTextD;
    engine::Ref<engine::Text> lowClearNum;
    engine::Ref<engine::Text> highUpNum;
    engine::Ref<engine::Text> CntText;
    engine::Ref<engine::GameObject> lockUI;
    engine::Ref<engine::Text> expanleText;

    int lowType = 0;
    int highType = 0;
    int lowOwnCnt = 0;
    int maxCnt = 0;
    bool isGoldEnough = false;
    int highCnt = 0;
    int lowCnt = 0;

    // The unlock threshold of a type's synthesis: 200 for type 1, then 220 - 20 t, at least 100.
    static int UnlockThreshold(int type);
    // 100 × 2^t, the coins one produced Zorbit costs.
    static std::int64_t UnitPrice(int type);

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void onValueChanged(float value);
    void okBtn_interactable(bool b);
    void UpdateStone();
    void touchOkBtn();
    void toucOffBtn();
    void touchCloseBtn();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;

private:
    void SetPriceTexts(const std::string& text);
    // The synthesis itself; `removeWorkers` first takes the surplus workers out.
    void Synthesise(bool removeWorkers);

    Core::Events::ScopedConnection m_onUpdateStone;
};
