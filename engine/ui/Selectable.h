// Selectable: the base of the UI controls (buttons, toggles, sliders, input fields): the
// interactable flag, pressed and disabled tints on the target graphic, and selection.
#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ComponentDescriptor;
class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t) {
        m_transition = t;
        m_tintedAt = 0;
    }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c) {
        m_colors = c;
        m_tintedAt = 0;
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData&) override {}
    void OnDeselect(BaseEventData&) override {}

protected:
    static void DescribeSelectable(ComponentDescriptor& d);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    bool m_pressed = false;
    // PictureChanges::Count() after the last tint: until it moves on, no group, parent or
    // activity above can have changed, and the tint stands.
    std::uint64_t m_tintedAt = 0;
};

}  // namespace engine
