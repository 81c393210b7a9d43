/*
 * Walks a canvas's object tree depth first and hands the first enabled graphic of each active
 * object to a visitor, with the alpha, raycast, interactivity and clip state gathered on the way
 * down. That state is passed by value, so what one object changes reaches its descendants but not
 * its siblings. A nested canvas that overrides sorting is left out of the surrounding walk.
 * Component types are found by casts once and then remembered on the component, which the canvas
 * lookups rely on too.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cstdint>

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

// Rects that do not meet give a size of zero, never a negative one: x spans 0..10 and 20..30 give
// x0 = 20 and x1 = 10, so the width is max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Unknown means not classified yet and is never the result of KindOf. Other records that all the
// casts failed, so they are not tried again.
enum class Kind : std::uint8_t { Unknown, Canvas, Group, Graphic, Mask, RectMask, Other };

Kind KindOf(const Component& c) {
    if (const auto known = static_cast<Kind>(c.uiKind()); known != Kind::Unknown) return known;
    Kind kind = Kind::Other;
    if (dynamic_cast<const Canvas*>(&c)) kind = Kind::Canvas;
    else if (dynamic_cast<const CanvasGroup*>(&c)) kind = Kind::Group;
    else if (dynamic_cast<const Graphic*>(&c)) kind = Kind::Graphic;
    else if (dynamic_cast<const Mask*>(&c)) kind = Kind::Mask;
    else if (dynamic_cast<const RectMask*>(&c)) kind = Kind::RectMask;
    c.SetUiKind(static_cast<std::uint8_t>(kind));
    return kind;
}

void Walk(GameObject& o, UiVisitState state, bool isPassRoot, const UiTree::Visitor& visit) {
    if (o.IsDestroyed() || !o.activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    const Mask* mask = nullptr;
    const RectMask* rectMask = nullptr;
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        const Kind kind = KindOf(*comp);
        // The first live mask of each kind decides, enabled or not, as GetComponent finds it.
        if (kind == Kind::Mask && !mask && !comp->IsDestroyed()) mask = static_cast<const Mask*>(comp);
        if (kind == Kind::RectMask && !rectMask && !comp->IsDestroyed())
            rectMask = static_cast<const RectMask*>(comp);
        if (!comp->isActiveAndEnabled()) continue;
        if (kind == Kind::Canvas) {
            // Returning here drops the whole subtree, including a graphic found earlier in this
            // loop, because visiting happens only after the loop. The pass root is exempt, or a
            // canvas that overrides sorting would end its own pass at once.
            if (!isPassRoot && static_cast<Canvas*>(comp)->overrideSorting()) return;  // drawn in its own pass
        } else if (kind == Kind::Group) {
            auto* group = static_cast<CanvasGroup*>(comp);
            // With 0.5 inherited from above and a group alpha of 0.8, the result is 0.8 when
            // parent groups are ignored and 0.5 * 0.8 = 0.4 otherwise.
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
                state.interactable = group->interactable();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
                state.interactable = state.interactable && group->interactable();
            }
        } else if (kind == Kind::Graphic) {
            if (!graphic) graphic = static_cast<Graphic*>(comp);
        }
    }
    const bool masks = (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
    const bool hideGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
    if (graphic) {
        // A copy, so that hiding a mask's own graphic does not hide the children, which inherit
        // from state.
        UiVisitState own = state;
        own.visible = !hideGraphic;
        visit(*graphic, own);
    }
    // Done after the visit: a mask clips its descendants, not its own graphic. Nested masks can
    // only narrow the clip.
    if (masks && o.rectTransform()) {
        const Rect r = RectLayout::ScreenRect(*o.rectTransform(), state.camera);
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    // The walk is bound by memory (objects lie all over the heap): the next sibling is fetched
    // while this one is walked.
    const std::size_t n = o.childCount();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n) __builtin_prefetch(o.GetChild(i + 1));
        if (GameObject* child = o.GetChild(i)) Walk(*child, state, false, visit);
    }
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

// A disabled canvas is still returned; only destroyed ones are passed over.
Canvas* UiTree::CanvasOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (KindOf(*c) == Kind::Canvas && !c->IsDestroyed()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

Canvas* UiTree::CanvasAbove(const GameObject* o) {
    for (; o; o = o->parent())
        if (Canvas* c = CanvasOf(*o)) return c;
    return nullptr;
}

void UiTree::ForEachGraphic(const Visitor& visit) {
    for (Canvas* canvas : Canvas::SortedRoots()) ForEachGraphic(*canvas, visit);
}

}  // namespace engine
