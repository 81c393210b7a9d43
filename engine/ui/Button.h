// Button: a control that runs its click listeners, in the order added, when tapped or
// submitted while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    // What a tap does, without the pointer (tests and code that "press" a button).
    void Press();

    static void Describe(ComponentDescriptor& d);
};

}  // namespace engine
