// The tutorial's two spotlights: darkening images whose material cuts out the lit area.
// UserGuidance cuts a rectangle (and lets touches inside it through); Guide cuts a circle.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class ComponentDescriptor;
class GameObject;
class Image;
class Material;
}  // namespace engine

struct ScreenPoint3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Where the middle of an object's rectangle (its position, for an object without one) lies on
// the screen, whatever its pivot. Objects of a screen-space overlay
// canvas are laid out in screen pixels already, so the camera is used only for canvases
// that draw through one.
ScreenPoint3 TutorialScreenPoint(const engine::GameObject& target, const engine::Camera* uiCamera);
// Where an object's rectangle lies on the screen (left, bottom, width, height in pixels); an
// object without one is a point.
engine::Rect TutorialScreenRect(const engine::GameObject& target, const engine::Camera* uiCamera);
// A screen point in the local space of a rect, by the same rule (false when the rect's
// canvas cannot see it).
bool TutorialScreenToLocal(const engine::GameObject& rect, engine::Vec2 screen, const engine::Camera* uiCamera,
                           engine::Vec2& local);

// The rectangular spotlight on an image of the overlay. Material parameters: "_MaskCull"
// (left, bottom, right, top in screen pixels) and "_bNeedSet" (1 while a hole is cut).
class UserGuidance : public engine::Component {
public:
    struct Hole {
        float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
    };

    // Cuts a hole over the target (padding in screen pixels, added once to the whole width
    // and height; the offset moves hole and centre left and down) and returns its centre.
    // With no target: a full darkening, and (0, 0, 0).
    ScreenPoint3 ShowMask(engine::GameObject* target, float px, float py, float ox, float oy);
    void OnMaskRectHide();
    // The image catches a touch unless it lies inside the hole.
    bool CatchesTouch(engine::Vec2 screenPoint) const;

    const Hole& hole() const { return m_hole; }
    engine::Image* back() const;

    const engine::Camera* uiCam = nullptr;

protected:
    void Awake() override;

private:
    engine::Material* material() const;

    engine::Ref<engine::Image> m_back;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_scaler;
    Hole m_hole;
};

// The circular spotlight on the overlay's root. Material parameters: "_Center" (x, y in the
// overlay's local units) and "_Silder" (the circle's size as the caller passes it).
class Guide : public engine::Component {
public:
    void Focus(engine::GameObject* target, float size, float offsetX, float offsetY);
    void Hide();
    // Write-only: false lets every touch through the circle's image.
    void SetInteractable(bool v);

    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> target;  // set by the template; not read
    const engine::Camera* uiCamera = nullptr;

    static void Describe(engine::ComponentDescriptor& d);
};
