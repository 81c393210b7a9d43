// FactoryInfoDialog: what one factory turns out per second: its level's base, each worker's
// share, the total, and the base of the next level.
#pragma once

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Opened by a factory item with {factory id}.
class FactoryInfoDialog : public BaseUI {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> baseText;
    engine::Ref<engine::Text> workersText;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::Text> nextText;
    engine::Ref<engine::Button> closeBtn;

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void OnClickClose();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
