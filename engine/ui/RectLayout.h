// RectLayout: the arithmetic of screen-object rectangles beyond RectTransform's own:
// offsets, insets from a parent edge, world and screen conversions.
#pragma once

#include "engine/runtime/Math.h"

namespace engine {

class Camera;
class RectTransform;

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectLayout {
public:
    // Lower-left and upper-right corners relative to the anchor corners.
    static Vec2 offsetMin(const RectTransform& rt);
    static Vec2 offsetMax(const RectTransform& rt);
    static void SetOffsetMin(RectTransform& rt, Vec2 v);
    static void SetOffsetMax(RectTransform& rt, Vec2 v);

    // Pins the rect to one edge of its parent: both anchors on that edge, `inset` units in
    // from it, `size` across along that axis (the other axis is kept).
    static void SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge, float inset, float size);
    // Sets the size along one axis, keeping the anchors.
    static void SetSizeWithCurrentAnchors(RectTransform& rt, RectAxis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    static void Stretch(RectTransform& rt);

    // The rect in world space (axis-aligned bounds of the corners).
    static Rect WorldRect(const RectTransform& rt);

    // --- screen conversions; a null camera means screen space is world space ---
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec2 world);
    static Vec2 ScreenToWorldPoint(const Camera* camera, Vec2 screen);
    // The screen point in the rect's local space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* camera,
                                                   Vec2& localOut);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* camera);
    // The rect's corners on screen, as an axis-aligned rect.
    static Rect ScreenRect(const RectTransform& rt, const Camera* camera);
};

}  // namespace engine
