/*
 * Derives a rect's size and anchor point from its parent's rect and keeps the result until it is
 * marked stale. Asking for one rect can climb through a chain of stale parents, filling each cache
 * on the way back.
 */
#include "engine/object/RectTransform.h"

#include "engine/object/GameObject.h"

namespace engine {

Rect RectTransform::parentRect() const {
    GameObject* p = m_owner ? m_owner->parent() : nullptr;
    const RectTransform* pr = p ? p->rectTransform() : nullptr;
    return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (m_rectStale) {
        const Vec2 parentSize = parentRect().size();
        // With x anchors 0 and 1, a parent 200 wide and a sizeDelta of -20, the width is 180; a
        // pivot of 0.5 then puts the left edge at -90.
        const Vec2 s = m_sizeDelta + Vec2::Scale(m_anchorMax - m_anchorMin, parentSize);
        m_rect = {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
        m_rectStale = false;
    }
    return m_rect;
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    SetSizeDelta(size - Vec2::Scale(m_anchorMax - m_anchorMin, parentRect().size()));
}

Vec2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vec2 lo = pr.min() + Vec2::Scale(m_anchorMin, pr.size());
    const Vec2 hi = pr.min() + Vec2::Scale(m_anchorMax, pr.size());
    return lo + Vec2::Scale(hi - lo, m_pivot);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const Affine2 m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y});
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (const RectTransform* r = other.AsRect()) {
        m_anchorMin = r->m_anchorMin;
        m_anchorMax = r->m_anchorMax;
        m_pivot = r->m_pivot;
        m_anchoredPosition = r->m_anchoredPosition;
        m_sizeDelta = r->m_sizeDelta;
        Moved();
    } else {
        // A plain source has no anchors, so its position is converted to an anchored position
        // against this rect's own anchors.
        SetLocalPosition(other.localPosition());
    }
}

}  // namespace engine
