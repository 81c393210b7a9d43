// UiTree: the walk over every drawn UI graphic in drawing order, with what the objects above
// it decide (group alpha, touches, interactivity, clipping), shared by drawing and hit tests.
#pragma once

#include <functional>

#include "engine/runtime/Math.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct UiVisitState {
    Canvas* canvas = nullptr;          // the root canvas of this pass
    const Camera* camera = nullptr;    // its event camera (nullptr: overlay)
    float alpha = 1.0f;                // product of the canvas groups above
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;                         // screen pixels, when clipped
    bool visible = true;               // false for a mask's hidden graphic: hit, not drawn
};

class UiTree {
public:
    using Visitor = std::function<void(Graphic&, const UiVisitState&)>;
    // Back to front: canvases by sorting order, objects in sibling order. Inactive objects
    // and disabled graphics are skipped.
    static void ForEachGraphic(const Visitor& visit);
    // The same for one root canvas.
    static void ForEachGraphic(Canvas& canvas, const Visitor& visit);
    // The object's first live canvas, as GetComponent<Canvas> finds it, without its failed
    // casts (texts ask for their canvas every frame, up through every ancestor).
    static Canvas* CanvasOf(const GameObject& o);
    // The nearest live canvas on the object or above it.
    static Canvas* CanvasAbove(const GameObject* o);
};

}  // namespace engine
