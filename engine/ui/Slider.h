// Slider: a value between a minimum and a maximum, shown by a fill and a handle and set by
// dragging along it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Keeps a float with its bounds, direction and whole-number mode, and hands value changes to the
// private Set, whose flag separates SetValue from the silent SetValueWithoutNotify. Changing a
// bound or the whole-number mode stores the new setting first and then sends the current value
// through Set again, with the callback flag on. Changing the direction, fill or handle leaves the
// value alone and calls UpdateVisuals.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float v) { m_minValue = v; Set(m_value, true); }
    void SetMaxValue(float v) { m_maxValue = v; Set(m_value, true); }
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v) { m_wholeNumbers = v; Set(m_value, true); }
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d) { m_direction = d; UpdateVisuals(); }
    GameObject* fillRect() const { return m_fillRect.Get(); }
    GameObject* handleRect() const { return m_handleRect.Get(); }
    void SetFillRect(GameObject* o) { m_fillRect = Ref<GameObject>(o); UpdateVisuals(); }
    void SetHandleRect(GameObject* o) { m_handleRect = Ref<GameObject>(o); UpdateVisuals(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Clears the threshold flag on the event before a drag begins, so that small movements along
    // the slider can count at once.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    static void Describe(ComponentDescriptor& d);

protected:
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Index of the axis the slider runs along: 0 for the two horizontal directions, 1 for the two
    // vertical ones.
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    // Together with axis() this tells the four directions apart: TopToBottom gives axis 1 and
    // true, BottomToTop axis 1 and false.
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Ref<GameObject> m_fillRect;
    Ref<GameObject> m_handleRect;
};

}  // namespace engine
