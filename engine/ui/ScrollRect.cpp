/*
 * Moves a content rect behind a viewport in response to drags, the wheel, leftover velocity and
 * direct positioning. The event handlers set the position at once, while LateUpdate does the work
 * over time: it springs back or coasts, measures the drag's velocity and reports changes. Both
 * rely on bounds kept in the viewport's local space, which UpdateBounds must refresh before
 * CalculateOffset can tell how far the content has left an edge. The previous frame's data serves
 * both the velocity measurement and the change report.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/UiJson.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

// Turns the distance pulled past an edge into the smaller distance shown. The result keeps the
// sign and approaches viewSize without reaching it: 100 past the edge of a 200 view gives 0.275 in
// the inner term and shows about 43. An empty view gives 0, which also avoids the division.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// The critically damped spring of the classic "smooth damp".
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The lower limit keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step went past the target from either side. Landing exactly on it and dropping
    // the velocity prevents oscillation.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

// Lets the per-axis loops share one body: axis 0 is x, anything else y. This overload returns a
// reference, so it can be assigned to.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Describe(ComponentDescriptor& d) {
    d.Ref("content", &ScrollRect::m_content)
        .Ref("viewport", &ScrollRect::m_viewport)
        .Field("horizontal", &ScrollRect::m_horizontal)
        .Field("vertical", &ScrollRect::m_vertical)
        .Custom("movementType",
                [](Component& c, const nlohmann::json& j) {
                    // The index is cast straight to the enum, so the names must stay in the order
                    // in which MovementType declares them.
                    const int v = ReadEnumIndex(j, {"Unrestricted", "Elastic", "Clamped"});
                    static_cast<ScrollRect&>(c).m_movementType = static_cast<MovementType>(v);
                },
                [](Component& to, const Component& from) {
                    static_cast<ScrollRect&>(to).m_movementType = static_cast<const ScrollRect&>(from).m_movementType;
                })
        .Field("elasticity", &ScrollRect::m_elasticity)
        .Field("inertia", &ScrollRect::m_inertia)
        .Field("decelerationRate", &ScrollRect::m_decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::m_scrollSensitivity);
}

RectTransform* ScrollRect::content() const {
    GameObject* c = m_content.Get();
    return c ? c->rectTransform() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    if (GameObject* v = m_viewport.Get()) return v->rectTransform();
    return rectTransform();
}

// Takes the content's world corners into the viewport's local space and bounds them there, so that
// content and view can be compared even if their transforms differ. Without a content or viewport
// it returns default bounds.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    const Affine2 toView = v->worldToLocalMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : corners) {
        p = toView.MultiplyPoint(p);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

// Refreshes both bounds from the current transforms. Whatever moves the content must call this
// before the bounds are used again.
void ScrollRect::UpdateBounds() {
    const RectTransform* v = viewport();
    if (!v) return;
    const Rect vr = v->rect();
    m_viewBounds = {vr.min(), vr.max()};
    m_contentBounds = ContentBounds();
    if (!content()) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vec2 size = m_contentBounds.size(), pos = m_contentBounds.center();
    const Vec2 pivot = content()->pivot();
    // The padding keeps the content's pivot side where it is. Content from 0 to 100 in a 200 view
    // with pivot 0 has centre 50 and excess 100; the centre moves to 100 and the bounds become 0
    // to 200. With pivot 1 the right or top edge would stay instead.
    const Vec2 excess = m_viewBounds.size() - size;
    if (excess.x > 0) {
        pos.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = {pos - size * 0.5f, pos + size * 0.5f};
}

// Returns the correction that brings the content back over the view after a move by delta, or zero
// if no gap opens. With a view of 0 to 200 and content of 0 to 500, a delta of 30 opens a gap on
// the left and gives -30. Unrestricted movement and axes that are switched off get no correction.
// The 0.001 margin ignores rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Vec2 min = m_contentBounds.min, max = m_contentBounds.max;
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = m_viewBounds.max.x - max.x;
        const float minOffset = m_viewBounds.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = m_viewBounds.max.y - max.y;
        const float minOffset = m_viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// The handlers and LateUpdate move the content through here, so an axis that is switched off keeps
// its position whatever they computed. The bounds are refreshed only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    if (!m_horizontal) position.x = c->anchoredPosition().x;
    if (!m_vertical) position.y = c->anchoredPosition().y;
    if (!(position == c->anchoredPosition())) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Stops content that is still coasting, before any drag has begun.
    if (e.button == 0) m_velocity = {};
}

// Records the pointer and content positions from which OnDrag measures. The pointer is kept in
// viewport space, which does not move along with the content.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    // From where the finger went down, so that the content stays under it once the drag
    // threshold is passed.
    RectLayout::ScreenPointToLocalPointInRectangle(*viewport(), e.pressPosition, e.pressEventCamera, m_pointerStartLocalCursor);
    m_contentStartPosition = content()->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || e.button != 0 || !isActiveAndEnabled() || !content()) return;
    Vec2 local;
    RectLayout::ScreenPointToLocalPointInRectangle(*viewport(), e.position, e.pressEventCamera, local);
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so clamping or rubber
    // resistance in one event does not build up in the next.
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    const Vec2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    // The offset has just put the content back at the edge; subtracting the damped part lets it go
    // partly beyond. An offset of -100 in a 200 view leaves it about 43 past the edge.
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Only the flag is cleared. The velocity gathered during the drag stays, and LateUpdate coasts
    // on it.
    if (e.button == 0) m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    Vec2 delta = e.delta;
    delta.y *= -1;  // wheel up scrolls towards the top
    // With a single scrolling axis, the stronger of the two wheel components drives it, so a
    // sideways wheel also scrolls a vertical list.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content()->anchoredPosition() + delta * m_scrollSensitivity;
    // Elastic content may overrun here; the spring in LateUpdate brings it back.
    if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Makes the next LateUpdate record its starting state without reporting it as a change.
void ScrollRect::OnEnable() { m_hasPrev = false; }

// The order matters: the content is moved first, then the drag velocity is measured against the
// previous position, and only then is that position replaced.
void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0 && (!(offset == Vec2{}) || !(m_velocity == Vec2{}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // An axis beyond its edge is pulled back by the spring, which takes precedence over
            // inertia. Speeds under 1 unit per second count as rest.
            if (m_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(m_velocity, axis);
                At(position, axis) = SmoothDamp(At(c->anchoredPosition(), axis), At(c->anchoredPosition(), axis) + At(offset, axis),
                                                speed, m_elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(m_velocity, axis) = speed;
            } else if (m_inertia) {
                // Raising the rate to the frame time makes the decay independent of the frame
                // rate: at 0.135, a velocity of 1000 falls to 135 after one second.
                At(m_velocity, axis) *= std::pow(m_decelerationRate, dt);
                if (std::fabs(At(m_velocity, axis)) < 1) At(m_velocity, axis) = 0;
                At(position, axis) += At(m_velocity, axis) * dt;
            } else {
                At(m_velocity, axis) = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        const Vec2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Smooths jumps in the pointer's speed: a frame of 0.02 s blends in 20 percent of the new
        // velocity, and one of 0.1 s or more takes it whole.
        m_velocity = Vec2::Lerp(m_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!m_hasPrev || !(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        !(c->anchoredPosition() == m_prevPosition)) {
        const bool first = !m_hasPrev;
        // Stored before the listeners run, so content moved by a listener differs from the record
        // and is reported in the next frame.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content()) m_prevPosition = c->anchoredPosition();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
}

// The hidden length before the view divided by all the hidden length: view 0 to 200 and content
// -100 to 400 give 100 / 300, about 0.33. Content pulled past an edge gives values outside 0..1.
// Content no larger than the view has nothing to divide by, so the result is 0 or 1.
Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = At(m_contentBounds.size(), axis), viewSize = At(m_viewBounds.size(), axis);
        if (contentSize <= viewSize) At(out, axis) = At(m_viewBounds.min, axis) > At(m_contentBounds.min, axis) ? 1.0f : 0.0f;
        else At(out, axis) = (At(m_viewBounds.min, axis) - At(m_contentBounds.min, axis)) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Finds where the content's lower edge must lie and shifts the position by the difference. With
// view 0 to 200, content -100 to 400 and value 0.5, the edge belongs at -150, so the position
// drops by 50. The value is not clamped, and an axis switched off for dragging can still be set.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(m_contentBounds.size(), axis) - At(m_viewBounds.size(), axis);
    const float contentMin = At(m_viewBounds.min, axis) - value * hidden;
    Vec2 ap = c->anchoredPosition();
    const float newPos = At(ap, axis) + contentMin - At(m_contentBounds.min, axis);
    if (std::fabs(At(ap, axis) - newPos) > 0.01f) {
        At(ap, axis) = newPos;
        c->SetAnchoredPosition(ap);
        // Otherwise leftover inertia would carry the content away from the position just set.
        At(m_velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
