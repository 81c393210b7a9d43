// RectTransform: a Transform for screen objects, placed by anchors in its parent's rect.
#pragma once

#include "engine/object/Transform.h"

namespace engine {

// Anchors and pivot are fractions of the parent's rect (0..1). The anchored position is the
// pivot's offset from the anchor reference point (the anchor box interpolated by the pivot);
// the size is sizeDelta plus the anchor box's share of the parent's size.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner, true) { m_rectStale = true; }

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { Change(m_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Change(m_anchorMax, v); }
    void SetPivot(Vec2 v) { Change(m_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { Change(m_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { Change(m_sizeDelta, v); }

    // The parent's rect when the parent is a RectTransform, else an empty rect at the origin.
    Rect parentRect() const;
    // This object's rect in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets the size along the axes, keeping anchors: sizeDelta absorbs the difference.
    void SetSizeWithCurrentAnchors(Vec2 size);
    // The anchor reference point in the parent's local space.
    Vec2 AnchorReference() const;
    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;

    void CopyFrom(const Transform& other) override;

private:
    void Change(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        Moved();
    }
    mutable Rect m_rect;  // while not m_rectStale
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
