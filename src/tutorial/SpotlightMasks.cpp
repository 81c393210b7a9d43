// Spotlights: the hole's geometry, its touch filter and the circle's centre.
#include "tutorial/SpotlightMasks.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace {

// Turns scene objects into screen positions and drives the two darkening masks from them.
// Conversions pick their camera through one helper: null under a screen-space overlay canvas,
// whose coordinates are already pixels, and the given UI camera otherwise, also when no canvas is
// found. UserGuidance keeps the hole it last cut in screen pixels, and its image's hit filter
// tests touches against that hole. Guide keeps no geometry and writes the circle straight to its
// image's material. Both work out the place once per call, so a target that moves afterwards needs
// another call.
const engine::Camera* CameraFor(const engine::GameObject& object, const engine::Camera* uiCamera) {
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas) return uiCamera;
    engine::Canvas* root = canvas->rootCanvas();
    if (root && root->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return uiCamera;
}

constexpr engine::Float4 kNoHole{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

ScreenPoint3 TutorialScreenPoint(const engine::GameObject& target, const engine::Camera* uiCamera) {
    // The middle of the rectangle, not the pivot: a page hung from its top edge (pivot (0.5, 1))
    // would otherwise get a hole reaching half its height above it, and its lower half,
    // where its buttons are, would lie under the mask.
    engine::Vec2 world = target.transform().position();
    if (const engine::RectTransform* rt = target.rectTransform()) world = target.transform().TransformPoint(rt->rect().center());
    engine::Vec2 s = engine::RectLayout::WorldToScreenPoint(CameraFor(target, uiCamera), world);
    return {s.x, s.y, 0.0f};
}

engine::Rect TutorialScreenRect(const engine::GameObject& target, const engine::Camera* uiCamera) {
    if (const engine::RectTransform* rt = target.rectTransform()) return engine::RectLayout::ScreenRect(*rt, CameraFor(target, uiCamera));
    const ScreenPoint3 s = TutorialScreenPoint(target, uiCamera);
    return {s.x, s.y, 0.0f, 0.0f};
}

bool TutorialScreenToLocal(const engine::GameObject& rect, engine::Vec2 screen, const engine::Camera* uiCamera,
                           engine::Vec2& local) {
    const engine::RectTransform* rt = rect.rectTransform();
    if (!rt) {
        // Without a rectangle there is no plane to project on: the screen point is taken as a
        // world position, and this path cannot fail.
        local = rect.transform().InverseTransformPoint(screen);
        return true;
    }
    return engine::RectLayout::ScreenPointToLocalPointInRectangle(*rt, screen, CameraFor(rect, uiCamera), local);
}

// ------------------------------------------------------------------ UserGuidance

void UserGuidance::Awake() {
    m_back = engine::Ref(gameObject()->GetComponent<engine::Image>());
    if (auto* image = m_back.Get()) {
        image->material()->SetShader(std::string(engine::shaders::kSpotlightRect));
        // The filter holds a Ref instead of a bare pointer, so a component that is gone before its
        // image reads as null; the image then catches every touch.
        image->SetHitFilter([self = engine::Ref(this)](engine::Vec2 p, const engine::Camera*) {
            const UserGuidance* g = self.Get();
            return !g || g->CatchesTouch(p);
        });
    }
    if (engine::GameObject* root = engine::GameObject::FindGlobal("Dialog/UIRoot")) {
        m_canvas = engine::Ref(root->GetComponent<engine::Canvas>());
        m_scaler = engine::Ref(root->GetComponent<engine::CanvasScaler>());
    }
}

engine::Image* UserGuidance::back() const { return m_back.Get(); }

engine::Material* UserGuidance::material() const {
    engine::Image* image = m_back.Get();
    return image ? image->material() : nullptr;
}

ScreenPoint3 UserGuidance::ShowMask(engine::GameObject* target, float px, float py, float ox, float oy) {
    gameObject()->SetActive(true);
    engine::Material* mat = material();
    if (!target) {
        if (mat) {
            mat->SetVector("_MaskCull", kNoHole);
            mat->SetFloat("_bNeedSet", 0.0f);
        }
        return {};
    }
    const ScreenPoint3 s = TutorialScreenPoint(*target, uiCam);
    // Canvas units to pixels, assuming the canvas scales with the screen's width.
    const engine::CanvasScaler* scaler = m_scaler.Get();
    const float referenceWidth = scaler ? scaler->referenceResolution().x : 750.0f;
    // Taken from the screen width at the moment of the call; height uses the same factor, so a
    // target keeps its proportions.
    const float k = static_cast<float>(engine::Screen::width()) / referenceWidth;
    engine::Vec2 size{0.0f, 0.0f};
    if (const engine::RectTransform* rt = target->rectTransform()) size = rt->rect().size();
    // Padding is not scaled and is shared by the two sides. On a screen 1500 pixels wide with a
    // reference width of 750, k is 2, so a target 100 units wide with px = 20 gives w = 220.
    // Centred at 800 with ox = 0, the hole runs from 690 to 910.
    const float w = px + k * size.x;
    const float h = py + k * size.y;
    const float left = s.x - ox - w / 2.0f;
    const float bottom = s.y - oy - h / 2.0f;
    m_hole = {left, bottom, w, h};
    if (mat) {
        mat->SetFloat("_bNeedSet", 1.0f);
        // The material takes the right and top edges where m_hole keeps width and height; both
        // come from the same four numbers, so the lit area and the touch area agree.
        mat->SetVector("_MaskCull", {left, bottom, left + w, bottom + h});
    }
    return {s.x - ox, s.y - oy, s.z};
}

void UserGuidance::OnMaskRectHide() {
    gameObject()->SetActive(false);
    if (engine::Material* mat = material()) {
        mat->SetVector("_MaskCull", kNoHole);
        mat->SetFloat("_bNeedSet", 0.0f);
    }
    // An empty hole contains no point, so CatchesTouch is true everywhere until the next hole is
    // cut.
    m_hole = {};
}

bool UserGuidance::CatchesTouch(engine::Vec2 p) const {
    // The left and bottom edges belong to the hole, the right and top edges do not: a hole at 690
    // with width 220 contains x = 690 but not x = 910.
    const bool inside = p.x >= m_hole.left && p.x < m_hole.left + m_hole.width && p.y >= m_hole.bottom &&
                        p.y < m_hole.bottom + m_hole.height;
    return !inside;
}

// ------------------------------------------------------------------ Guide

void Guide::Describe(engine::ComponentDescriptor& d) { d.Ref("back", &Guide::back).Ref("target", &Guide::target); }

void Guide::Focus(engine::GameObject* focusTarget, float size, float offsetX, float offsetY) {
    engine::Image* image = back.Get();
    if (!image) {
        engine::Log::Error("Guide.Focus: the overlay has no circle image");
        return;
    }
    image->gameObject()->SetActive(true);
    // Without a target the image is shown with whatever centre and size its material already
    // holds.
    if (!focusTarget) return;
    const ScreenPoint3 s = TutorialScreenPoint(*focusTarget, uiCamera);
    engine::Vec2 l{0.0f, 0.0f};
    // The centre is converted into the space of the Guide's own object, and the offsets below are
    // subtracted in those local units, whereas UserGuidance takes its offsets in screen pixels.
    TutorialScreenToLocal(*gameObject(), {s.x, s.y}, uiCamera, l);
    engine::Material* mat = image->material();
    mat->SetShader(std::string(engine::shaders::kSpotlightCircle));
    mat->SetVector("_Center", {l.x - offsetX, l.y - offsetY, 0.0f, 0.0f});
    mat->SetFloat("_Silder", size);
}

void Guide::Hide() {
    // Switches off the image's object, which Focus switches on again; unlike Focus, a missing
    // image is passed over without a log entry.
    if (engine::Image* image = back.Get()) image->gameObject()->SetActive(false);
}

void Guide::SetInteractable(bool v) {
    if (engine::Image* image = back.Get()) image->SetRaycastTarget(v);
}
