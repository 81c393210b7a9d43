// Screens of the progression folder without behaviour of their own beyond closing: the
// settings panel (nothing opens it), the compose panel the synthesis list's compose button
// opens, and CodePanel, which only holds references to its widgets.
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

// A dialog whose only control is its close button `closeBtn` (a tap plays "button" and
// closes it).
class PlainDialog : public BaseUI {
public:
    engine::Ref<engine::Button> closeBtn;

    void touchCloseBtn();
    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};

class SettingPanel : public PlainDialog {};

// Opened with [level, level + 1]; the arguments are not read.
class composePanel : public PlainDialog {};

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
