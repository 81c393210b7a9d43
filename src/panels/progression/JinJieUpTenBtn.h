// JinJieUpTenBtn: the ten-times upgrade button of an advancement item: buys up to ten
// upgrade levels of the item's type with one tap; shown for 2 seconds after the item's third
// tap or a long press, and again 2 seconds from each of its own taps.
#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/widgets/TextWidgets.h"

namespace engine {
class ComponentDescriptor;
class Text;
}  // namespace engine

// The button object carries an image (its picture switched between `an`, coins short, and
// `liang`) and a button; its child 0 holds the two texts. The sums cover the unit upgrade
// rows of the current level and the nine after it, as far as rows exist.
class JinJieUpTenBtn : public engine::Component, public ITenUpButton {
public:
    static constexpr float kShownSeconds = 2.0f;

    float times = 0.0f;
    int zorbitId = 0;
    engine::Ref<engine::Text> DpsText;
    engine::Ref<engine::Text> goldText;
    std::string an;     // picture path while the coins are below the summed cost
    std::string liang;  // picture path otherwise

    void setData(int type);
    void Show() override;
    // Fills the button; also the handler of UI_OnCoinUpdate.
    void goldUpData();
    void TouchUpBtn();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Fill();
    Core::Events::ScopedConnection m_onCoinUpdate;
};
