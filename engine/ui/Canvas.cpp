/*
 * Places root canvases over the screen and puts them in drawing order. Enabled canvases register
 * themselves in a shared list of weak references; Roots filters that list and SortedRoots orders
 * the result. UpdatePlacement first lets the scaler set the scale factor, then derives size, scale
 * and position from it. Climbing the parents tells a root canvas from a nested one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Sibling indices from the scene root down: tree order as a sortable key.
std::vector<int> TreeKey(const GameObject* o) {
    // Collected from the object upwards, then reversed so that the root's index is compared first.
    std::vector<int> key;
    for (; o; o = o->parent()) key.push_back(o->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// Position of the object's scene among the loaded ones, read from its topmost ancestor. Without an
// application or a match it is 0, the same as the first scene.
int SceneOrder(const GameObject* o) {
    Application* app = Application::Current();
    if (!app) return 0;
    const Scene* s = nullptr;
    for (const GameObject* r = o; r; r = r->parent()) s = r->scene();
    const auto scenes = app->scenes().loadedScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == s) return static_cast<int>(i);
    return 0;
}

}  // namespace

void Canvas::Describe(ComponentDescriptor& d) {
    d.Custom("renderMode",
             [](Component& c, const nlohmann::json& j) {
                 auto& cv = static_cast<Canvas&>(c);
                 // Any number other than 1, and any string other than the camera mode's name,
                 // selects the overlay.
                 if (j.is_number()) cv.m_renderMode = j.get<int>() == 1 ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
                 else cv.m_renderMode = j.get<std::string>() == "ScreenSpaceCamera" ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay;
             },
             [](Component& to, const Component& from) {
                 static_cast<Canvas&>(to).m_renderMode = static_cast<const Canvas&>(from).m_renderMode;
             })
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting)
        .Field("scaleFactor", &Canvas::m_scaleFactor)
        .Ref("worldCamera", &Canvas::m_worldCamera);
}

Camera* Canvas::worldCamera() const {
    if (Camera* c = m_worldCamera.Get()) return c;
    // The search walks every scene: remember what it found.
    Camera* found = Camera::main();
    m_worldCamera = Ref<Camera>(found);
    return found;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = Ref<Camera>(camera);
    PictureChanges::Note();
}

// The topmost canvas decides, so a nested canvas' own render mode has no effect here.
Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->m_renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera() : nullptr;
}

bool Canvas::isRootCanvas() const {
    if (m_overrideSorting) return true;
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (const Canvas* c = UiTree::CanvasOf(*o); c && c->enabled()) return false;
    return true;
}

// Overwrites the result on the way up, so the topmost enabled canvas wins; overrideSorting does
// not stop the climb.
Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = UiTree::CanvasOf(*o); c && c->enabled()) found = c;
    return found;
}

void Canvas::UpdatePlacement() {
    // A nested canvas (even one with its own sorting) lives in its parent's layout.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (const Canvas* c = UiTree::CanvasOf(*o); c && c->enabled()) return;
    RectTransform* rt = rectTransform();
    if (!rt) rt = &gameObject()->EnsureRectTransform();
    // Must precede the read of m_scaleFactor below, or the layout would use the previous scale.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply(*this);
    const Vec2i screen = Screen::size();
    const float scale = m_scaleFactor;
    Vec2 centre{screen.x * 0.5f, screen.y * 0.5f};
    float worldScale = scale;
    if (m_renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = worldCamera()) {
            centre = cam->transform().position();
            // Makes one canvas unit cover `scale` pixels through the camera: with a scale of 2 and
            // 4 pixels per unit, it is 0.5 world units.
            worldScale = scale / cam->pixelsPerUnit();
        }
    // With both anchors together, the size delta is the whole size and the parent's rect adds
    // nothing. A 1500 × 2668 screen at scale 2 gives 750 × 1334 units.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({screen.x / scale, screen.y / scale});
    rt->SetLocalRotation(0.0f);
    Vec2 parentScale{1, 1};
    if (const Transform* p = rt->parent()) parentScale = p->lossyScale();
    // Cancels the parent's scale: under a parent scaled by 2, a wanted 1 becomes 0.5 locally. A
    // zero parent scale is taken as 1 to avoid dividing by zero.
    rt->SetLocalScale({worldScale / (parentScale.x != 0 ? parentScale.x : 1), worldScale / (parentScale.y != 0 ? parentScale.y : 1)});
    rt->SetPosition(centre);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> out;
    for (const auto& ref : Enabled())
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    return out;
}

std::vector<Canvas*> Canvas::SortedRoots() {
    struct Entry {
        Canvas* canvas;
        int scene;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    // Scene index and tree key are computed once per canvas, as each needs a climb that the
    // comparisons would repeat.
    for (Canvas* c : Roots()) roots.push_back({c, SceneOrder(c->gameObject()), TreeKey(c->gameObject())});
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        if (a.scene != b.scene) return a.scene < b.scene;
        // Lexicographic, so a parent precedes its descendants: {0, 2} comes before {0, 2, 1}, and
        // both before {1}.
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (auto& e : roots) out.push_back(e.canvas);
    return out;
}

// The first canvas brings in the systems that drive the UI. Placing it here gives a root canvas
// its size before anything else asks for it.
void Canvas::Awake() {
    gameObject()->EnsureRectTransform();
    if (Application* app = Application::Current()) {
        app->GetOrAddSystem<UiSystem>();
        app->GetOrAddSystem<EventSystem>();
    }
    UpdatePlacement();
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    // Entries whose canvas is gone are dropped here as well as in OnDisable, which keeps the list
    // short.
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r.Get(); });
    list.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Canvas>& r) { return !r.Get() || r.Get() == this; });
}

}  // namespace engine
