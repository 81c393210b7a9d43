// FactoryUpgradeDialog: the next level of one factory, its price and duration, and the button
// that pays for it and starts the upgrade's timer.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Opened by a factory item with {factory id}.
class FactoryUpgradeDialog : public BaseUI {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;   // "Lv.3  →  Lv.4"
    engine::Ref<engine::Text> outputText;  // per hour, now and after
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> upgradeBtn;
    engine::Ref<engine::Button> closeBtn;

    int factoryId = 0;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void OnClickUpgrade();
    void OnClickClose();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
