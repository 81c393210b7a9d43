// Interfaces that UI components implement to take part in hit testing, mesh building and
// layout. A component implements them alongside engine::Component.
#pragma once

#include "engine/runtime/Math.h"

namespace engine {

class Camera;
class VertexHelper;

// Decides whether a screen point over a graphic counts as a hit (holes, shaped buttons).
// Asked for the graphic's own object and its ancestors up to the canvas.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const = 0;
};

// A mesh effect: called with the mesh of the graphic on the same object each time that mesh
// is rebuilt, in the order the components were added; it may change the mesh in place.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

// What a layout group asks of a child. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions: layout groups (their children) and fitters (their own rect).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // True for controllers of their own rect (fitters): they run before the groups.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace engine
