// The skills just taken, shown as cards; closing it hands them to the battle and resumes it.
#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}

// Panel "SkillAcquiredDialog" (layer HintBox; the class name keeps its own spelling).
// Opened by name with the selection panel's callback and one argument, the int array of the
// chosen ids. Its confirm button closes it; closing raises Battle_SkillAquired with the ids,
// whose handler grants the skills, then runs the callback.
class SkillAquiredDialog : public BaseUI {
public:
    UICallback callback;
    std::vector<int> skillIds;
    engine::Ref<engine::GameObject> cardLayout;
    engine::Ref<engine::Button> confirmButton;

    void Close(bool flag) override;
    void OnUIOpen(UICallback cb, UIArgs args) override;
    void InitCards(const std::vector<int>& ids);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void OnConfirmClick() { Close(true); }
    // The panel is destroyed only at the end of the frame: a second tap in between must not
    // grant the skills twice.
    bool m_closed = false;
};
