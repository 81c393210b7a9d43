/*
 * Maps a value in a range to a position along a track and back. Pointer events become a fraction
 * of the track's length, then a value, which Set limits, stores, shows and reports. UpdateVisuals
 * turns the stored value into a fraction again and places the fill and handle by their anchors, so
 * they follow the track when it is resized.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/UiJson.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Slider::Describe(ComponentDescriptor& d) {
    DescribeSelectable(d);
    d.Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Custom("direction",
                [](Component& c, const nlohmann::json& j) {
                    // The index is cast to Direction, so this list must keep the enum's order.
                    const int v = ReadEnumIndex(j, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
                    static_cast<Slider&>(c).m_direction = static_cast<Direction>(v);
                },
                [](Component& to, const Component& from) { static_cast<Slider&>(to).m_direction = static_cast<const Slider&>(from).m_direction; })
        .Ref("fillRect", &Slider::m_fillRect)
        .Ref("handleRect", &Slider::m_handleRect);
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

// Works for a falling range too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal limits
// give 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    if (m_maxValue == m_minValue) return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(n, 0.0f, 1.0f)); }

// The visuals are refreshed even when the value stays the same, but listeners hear only real
// changes. The value is stored first, so a listener reads the new one.
void Slider::Set(float v, bool sendCallback) {
    const float clamped = ClampValue(v);
    const bool changed = clamped != m_value;
    m_value = clamped;
    UpdateVisuals();
    if (changed && sendCallback) onValueChanged.Invoke(m_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // A value loaded from data has not passed through ClampValue yet. It is corrected here without
    // notifying listeners.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (GameObject* fill = m_fillRect.Get()) {
        Image* img = fill->GetComponent<Image>();
        // A filled image shows the fraction itself, so its rect is left alone; other fills are
        // stretched by their anchors.
        if (img && img->type() == ImageType::Filled) {
            img->SetFillAmount(n);
        } else if (RectTransform* rt = fill->rectTransform()) {
            Vec2 amin = rt->anchorMin(), amax = rt->anchorMax();
            (a == 0 ? amin.x : amin.y) = reversed() ? 1.0f - n : 0.0f;
            (a == 0 ? amax.x : amax.y) = reversed() ? 1.0f : n;
            rt->SetAnchorMin(amin);
            rt->SetAnchorMax(amax);
        }
    }
    if (GameObject* handle = m_handleRect.Get())
        if (RectTransform* rt = handle->rectTransform()) {
            Vec2 amin = rt->anchorMin(), amax = rt->anchorMax();
            // Both anchors go to the same point, so the handle keeps its size along the track and
            // only moves.
            const float p = reversed() ? 1.0f - n : n;
            (a == 0 ? amin.x : amin.y) = p;
            (a == 0 ? amax.x : amax.y) = p;
            rt->SetAnchorMin(amin);
            rt->SetAnchorMax(amax);
        }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's (or else the fill's) parent is the track the value runs along.
    GameObject* ref = m_handleRect.Get() ? m_handleRect.Get() : m_fillRect.Get();
    GameObject* track = ref && ref->parent() ? ref->parent() : gameObject();
    const RectTransform* rt = track ? track->rectTransform() : nullptr;
    if (!rt) return;
    Vec2 local;
    RectLayout::ScreenPointToLocalPointInRectangle(*rt, e.position, e.pressEventCamera, local);
    const Rect r = rt->rect();
    const float size = axis() == 0 ? r.width : r.height;
    // A track without length has no position to read, so the value stays as it is.
    if (size <= 0) return;
    // The rect's origin is subtracted because local space starts at the pivot. On a track from -50
    // to 50, a pointer at 25 gives 75 / 100 = 0.75, or 0.25 when reversed.
    float n = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

// The base class handles the pressed tint first; then the value jumps to the pressed point without
// waiting for a drag.
void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

// Uses the pointer's absolute position, so a pointer beyond the track's end holds the value at
// that limit.
void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
