/*
 * Runs the click listeners on a left-button click or a submit, both through Press, which ignores
 * them while disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/object/ComponentDescriptor.h"

namespace engine {

void Button::Describe(ComponentDescriptor& d) { DescribeSelectable(d); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
