/*
 * Keeps a target graphic's tint in step with a control's state. The press handlers and setters
 * change the state and call ApplyTint, which picks the colour. Changes from outside, such as a
 * canvas group above, arrive without a call, so LateUpdate compares a change counter and tints
 * again when it has moved.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::DescribeSelectable(ComponentDescriptor& d) {
    d.Field("interactable", &Selectable::m_interactable)
        .Custom("transition",
                [](Component& c, const nlohmann::json& j) {
                    // Zero or "None" switches tinting off; any other number or name means
                    // ColorTint.
                    const bool none = j.is_number() ? j.get<int>() == 0 : j.get<std::string>() == "None";
                    static_cast<Selectable&>(c).m_transition = none ? Transition::None : Transition::ColorTint;
                },
                [](Component& to, const Component& from) {
                    static_cast<Selectable&>(to).m_transition = static_cast<const Selectable&>(from).m_transition;
                })
        .Custom("colors",
                [](Component& c, const nlohmann::json& j) {
                    auto& cb = static_cast<Selectable&>(c).m_colors;
                    // A colour absent from the data keeps its current value.
                    if (j.contains("normalColor")) cb.normalColor = j.at("normalColor").get<Color>();
                    if (j.contains("pressedColor")) cb.pressedColor = j.at("pressedColor").get<Color>();
                    if (j.contains("disabledColor")) cb.disabledColor = j.at("disabledColor").get<Color>();
                },
                [](Component& to, const Component& from) {
                    static_cast<Selectable&>(to).m_colors = static_cast<const Selectable&>(from).m_colors;
                })
        .Ref("targetGraphic", &Selectable::m_targetGraphic);
}

Graphic* Selectable::targetGraphic() const { return m_targetGraphic.Get(); }

void Selectable::Awake() {
    // A target that is already set wins over the graphic on the same object.
    if (!m_targetGraphic) m_targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    // Drops the press, so that the control does not look pressed when it becomes interactable
    // again.
    if (!v) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the last tint with nothing left to reset it.
    if (Graphic* old = m_targetGraphic.Get()) old->SetTint(Color::White());
    m_targetGraphic = Ref<Graphic>(g);
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

// Does not ask IsInteractable, so a press still ends if the control was blocked in the meantime.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    m_pressed = false;
    if (Graphic* g = m_targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::LateUpdate() {
    if (m_tintedAt != PictureChanges::Count()) ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = m_targetGraphic.Get();
    // Disabled outranks pressed. With Transition::None the graphic keeps whatever tint it has.
    if (g && m_transition == Transition::ColorTint)
        g->SetTint(!IsInteractable() ? m_colors.disabledColor : m_pressed ? m_colors.pressedColor : m_colors.normalColor);
    // Read after SetTint, so that a count raised by the tint itself would not trigger another
    // pass.
    m_tintedAt = PictureChanges::Count();
}

}  // namespace engine
