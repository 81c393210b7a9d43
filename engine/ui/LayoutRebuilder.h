// LayoutRebuilder: runs the layout of UI trees: the sizes children ask for (bottom up),
// then the sizes and places layout groups and fitters give (top down), one axis at a time.
#pragma once

#include <vector>

namespace engine {

class GameObject;
class RectTransform;

class LayoutUtility {
public:
    // What the layout elements on the object ask for along an axis (0 width, 1 height):
    // among enabled elements the highest priority wins, ties take the largest; -1 values
    // are ignored. Preferred is at least min.
    static float GetMinSize(const RectTransform& rt, int axis);
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
};

// A change (a text's new string, a group's setting, children added or removed) marks the
// layout root above it; the UI system rebuilds marked roots once per frame before drawing.
// ForceRebuildLayoutImmediate does it at once, for code that reads the result right away.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Rebuilds every marked root, and roots whose children changed since the last frame.
    static void RebuildPending();

    // Layout groups and fitters register while enabled.
    static void Register(class Component* controller);
    static void Unregister(class Component* controller);
};

}  // namespace engine
