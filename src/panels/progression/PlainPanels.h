// Screens of the progression folder without behaviour of their own: the settings panel
// (nothing opens it), the compose panel the synthesis list's compose button opens, and
// CodePanel, which only holds references to its widgets.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class SettingPanel : public BaseUI {
public:
    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override {}
};

// Opened with [level, level + 1]; the arguments are not read.
class composePanel : public BaseUI {
public:
    void OnUIOpen(UICallback, UIArgs) override {}
    static void Describe(engine::ComponentDescriptor& d) {}
};

class CodePanel : public engine::Component {
public:
    engine::Ref<engine::Image> image_CodePanel;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::Image> image_Icon;
    engine::Ref<engine::Image> image_Button;
    engine::Ref<engine::Button> button_Button;
    engine::Ref<engine::Text> text_Text;
    engine::Ref<engine::Toggle> toggle_Toggle;
    engine::Ref<engine::Slider> slider_Slider;
    engine::Ref<engine::GameObject> dropdown_Dropdown;

    static void Describe(engine::ComponentDescriptor& d);
};
