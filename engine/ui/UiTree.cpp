#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Mask::Describe(ComponentDescriptor& d) { d.Field("showMaskGraphic", &Mask::m_showMaskGraphic); }

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(GameObject& o, UiVisitState state, bool isPassRoot, const UiTree::Visitor& visit) {
    if (o.IsDestroyed() || !o.activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    bool hideGraphic = false;
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (!comp->isActiveAndEnabled()) continue;
        if (auto* cv = dynamic_cast<Canvas*>(comp)) {
            if (!isPassRoot && cv->overrideSorting()) return;  // drawn in its own pass
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
                state.interactable = group->interactable();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
                state.interactable = state.interactable && group->interactable();
            }
        } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
            if (!graphic) graphic = g;
        }
    }
    const Mask* mask = o.GetComponent<Mask>();
    const RectMask* rectMask = o.GetComponent<RectMask>();
    const bool masks = (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
    if (mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic()) hideGraphic = true;
    if (graphic) {
        UiVisitState own = state;
        own.visible = !hideGraphic;
        visit(*graphic, own);
    }
    if (masks && o.rectTransform()) {
        const Rect r = RectLayout::ScreenRect(*o.rectTransform(), state.camera);
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* child = o.GetChild(i)) Walk(*child, state, false, visit);
}

}  // namespace

void UiTree::ForEachGraphic(Canvas& canvas, const Visitor& visit) {
    UiVisitState state;
    state.canvas = &canvas;
    state.camera = canvas.eventCamera();
    // Groups above a nested canvas with its own sorting still apply to it.
    for (const GameObject* o = canvas.gameObject()->parent(); o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            state.alpha *= g->alpha();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
            state.interactable = state.interactable && g->interactable();
        }
    Walk(*canvas.gameObject(), state, true, visit);
}

void UiTree::ForEachGraphic(const Visitor& visit) {
    for (Canvas* canvas : Canvas::SortedRoots()) ForEachGraphic(*canvas, visit);
}

}  // namespace engine
