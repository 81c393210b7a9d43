// The plain screens' template fields.
#include "panels/progression/PlainPanels.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/ProgressionUi.h"
#include "ui/SoundManager.h"

// Gives a dialog its one working control and ties CodePanel's widget fields to their template
// names. OnUICreate binds the close button, whose tap plays the click sound and closes the dialog.
void PlainDialog::Describe(engine::ComponentDescriptor& d) { d.Ref("closeBtn", &PlainDialog::closeBtn); }

// SettingPanel and composePanel inherit this binding. A subclass that overrides OnUICreate must
// call this version, or its close button does nothing.
void PlainDialog::OnUICreate() { ProgressionUi::BindClick(closeBtn, this, &PlainDialog::touchCloseBtn); }

void PlainDialog::touchCloseBtn() {
    SoundManager::Instance().PlaySound(ProgressionUi::kButtonSound);
    Close(true);
}

void CodePanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("image_CodePanel", &CodePanel::image_CodePanel)
        .Ref("text_Title", &CodePanel::text_Title)
        .Ref("image_Icon", &CodePanel::image_Icon)
        .Ref("image_Button", &CodePanel::image_Button)
        .Ref("button_Button", &CodePanel::button_Button)
        .Ref("text_Text", &CodePanel::text_Text)
        .Ref("toggle_Toggle", &CodePanel::toggle_Toggle)
        .Ref("slider_Slider", &CodePanel::slider_Slider)
        .Ref("dropdown_Dropdown", &CodePanel::dropdown_Dropdown);
}
