/*
 * Converts between the ways a rectangle can be described: anchored position and size delta, edge
 * offsets, insets, and world or screen bounds. The functions are static and keep no state; the
 * setters write through RectTransform's own setters, and the offset setters first measure the
 * current offset with the matching getter. Hit tests pass from screen to world to the rect's local
 * space, while ScreenRect goes the other way.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Camera.h"

namespace engine {

Vec2 RectLayout::offsetMin(const RectTransform& rt) {
    return rt.anchoredPosition() - Vec2::Scale(rt.sizeDelta(), rt.pivot());
}

Vec2 RectLayout::offsetMax(const RectTransform& rt) {
    return rt.anchoredPosition() + Vec2::Scale(rt.sizeDelta(), Vec2{1, 1} - rt.pivot());
}

// Moves the lower-left corner and leaves the upper-right one in place. On one axis with position
// 10, size delta 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -60 gives
// offset -20, size delta 120 and position 0, so the maximum is still 60.
void RectLayout::SetOffsetMin(RectTransform& rt, Vec2 v) {
    const Vec2 offset = v - offsetMin(rt);
    rt.SetSizeDelta(rt.sizeDelta() - offset);
    rt.SetAnchoredPosition(rt.anchoredPosition() + Vec2::Scale(offset, Vec2{1, 1} - rt.pivot()));
}

// The size grows with the offset here, and the position shifts by the pivot's share, which keeps
// the lower-left corner fixed.
void RectLayout::SetOffsetMax(RectTransform& rt, Vec2 v) {
    const Vec2 offset = v - offsetMax(rt);
    rt.SetSizeDelta(rt.sizeDelta() + offset);
    rt.SetAnchoredPosition(rt.anchoredPosition() + Vec2::Scale(offset, rt.pivot()));
}

void RectLayout::SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchorValue = end ? 1.0f : 0.0f;
    Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), sd = rt.sizeDelta(), ap = rt.anchoredPosition();
    const Vec2 pivot = rt.pivot();
    auto& aminA = axis ? amin.y : amin.x;
    auto& amaxA = axis ? amax.y : amax.x;
    aminA = amaxA = anchorValue;
    (axis ? sd.y : sd.x) = size;
    const float p = axis ? pivot.y : pivot.x;
    (axis ? ap.y : ap.x) = end ? -inset - size * (1.0f - p) : inset + size * p;
    rt.SetAnchorMin(amin);
    rt.SetAnchorMax(amax);
    rt.SetSizeDelta(sd);
    rt.SetAnchoredPosition(ap);
}

void RectLayout::SetSizeWithCurrentAnchors(RectTransform& rt, RectAxis axis, float size) {
    // Starts from the full current size, because the call below takes both axes and the other one
    // must keep its value.
    Vec2 s = rt.size();
    (axis == RectAxis::Horizontal ? s.x : s.y) = size;
    rt.SetSizeWithCurrentAnchors(s);
}

void RectLayout::Stretch(RectTransform& rt) {
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition(Vec2::Scale(Vec2{0, 0}, rt.pivot()));
}

Rect RectLayout::WorldRect(const RectTransform& rt) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectLayout::WorldToScreenPoint(const Camera* camera, Vec2 world) {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vec2 RectLayout::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

bool RectLayout::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* camera,
                                                    Vec2& localOut) {
    localOut = rt.InverseTransformPoint(ScreenToWorldPoint(camera, screen));
    return true;
}

// The upper edges are exclusive, so two rects sharing an edge do not both claim a point on it, and
// a rect of zero width or height contains nothing.
bool RectLayout::RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* camera) {
    Vec2 local;
    ScreenPointToLocalPointInRectangle(rt, screen, camera, local);
    const Rect r = rt.rect();
    return local.x >= r.x && local.x < r.x + r.width && local.y >= r.y && local.y < r.y + r.height;
}

Rect RectLayout::ScreenRect(const RectTransform& rt, const Camera* camera) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    // The corners are converted inside the loop, so the bounds start inverted and the first
    // converted corner replaces them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : c) {
        p = WorldToScreenPoint(camera, p);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
