/*
 * Finds the UI trees that need layout and runs it on them. One shared state holds the registered
 * controllers, the last signature of each group and the roots marked so far. RebuildPending marks
 * groups whose signature has changed, then rebuilds the roots from the outermost inwards: widths
 * are asked bottom up and set top down, then heights the same way. Signatures are taken again
 * afterwards as the base for the next comparison. LayoutUtility picks one size from the layout
 * elements on an object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {
namespace {

// Entries can outlive their objects, so they are Refs: Get() gives null for a dead one and has to
// be checked. Signatures are keyed by component id and hold no pointer.
struct State {
    std::vector<Ref<Component>> controllers;
    std::unordered_map<ObjectId, std::uint64_t> signatures;
    std::vector<Ref<GameObject>> pending;
};

State& S() {
    static State s;
    return s;
}

template <class I>
std::vector<I*> Enabled(const GameObject& o) {
    std::vector<I*> out;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
    return out;
}

bool HasGroup(const GameObject* o) {
    if (!o) return false;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<LayoutGroup*>(c.get())) return true;
    return false;
}

// A fitter passes here but fails HasGroup, which is why the walk in LayoutRoot stops at a parent
// that only fits itself.
bool HasController(const GameObject* o) {
    if (!o) return false;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<ILayoutController*>(c.get())) return true;
    return false;
}

float Property(const RectTransform& rt, float (ILayoutElement::*get)() const, float fallback) {
    float best = fallback;
    // Starts far below ordinary priorities, so that the first non-negative answer replaces the
    // fallback even when it is smaller.
    int priority = -1 << 30;
    const GameObject* o = rt.gameObject();
    if (!o) return fallback;
    for (const auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        const float v = (e->*get)();
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (p > priority) {
            priority = p;
            best = v;
        } else if (p == priority && v > best) {
            best = v;
        }
    }
    return best;
}

// Children first: sizes are asked bottom up. A subtree without layout groups is skipped:
// its own controllers are roots of their own.
void Calculate(GameObject& o, bool horizontal) {
    if (o.IsDestroyed() || !o.activeInHierarchy() || !o.rectTransform()) return;
    auto elements = Enabled<ILayoutElement>(o);
    if (elements.empty() && !HasGroup(&o)) return;
    if (HasGroup(&o))
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (GameObject* child = o.GetChild(i)) Calculate(*child, horizontal);
    for (ILayoutElement* e : elements) horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Parents first: fitters size their own rect, then groups place the children.
void Control(GameObject& o, bool horizontal) {
    if (o.IsDestroyed() || !o.activeInHierarchy() || !o.rectTransform()) return;
    auto controllers = Enabled<ILayoutController>(o);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (c->controlsSelf()) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (ILayoutController* c : controllers)
        if (!c->controlsSelf()) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* child = o.GetChild(i)) Control(*child, horizontal);
}

// Width is finished for the whole tree before height is asked, because a height can depend on the
// width, as with wrapped text.
void Rebuild(GameObject& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

// Gives the outermost group in an unbroken chain of parent groups: for a text in a column inside a
// row, it is the row. With no group above, it is the object itself if that has a controller, else
// null.
GameObject* LayoutRoot(GameObject* o) {
    // Walk up while the parent is a layout group: a group above lays this one out.
    GameObject* root = HasController(o) ? o : nullptr;
    for (GameObject* p = o ? o->parent() : nullptr; p && HasGroup(p); p = p->parent()) root = p;
    return root;
}

// Called after a rebuild, so that sizes the layout itself has just given are not taken for a
// change in the next frame. Fitters have no signature and are passed over.
void RefreshSignature(Component* c) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) S().signatures[c->id()] = g->Signature();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return Property(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    const float min = GetMinSize(rt, axis);
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(min, Property(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return Property(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

// Starts at the given object without looking for a root above it. A mark already pending stays and
// is worked off in RebuildPending.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!rt || !rt->gameObject()) return;
    Rebuild(*rt->gameObject());
    for (const auto& ref : S().controllers)
        if (Component* c = ref.Get()) RefreshSignature(c);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    if (!rt) return;
    GameObject* o = rt->gameObject();
    if (!o) return;
    // The object itself may carry no controller (a text in a group): start from its parent.
    GameObject* root = LayoutRoot(o);
    if (!root && o->parent() && HasGroup(o->parent())) root = LayoutRoot(o->parent());
    if (!root) return;
    // A root is queued once, however many of its children change.
    for (const auto& p : S().pending)
        if (p.Get() == root) return;
    S().pending.emplace_back(root);
}

void LayoutRebuilder::Register(Component* controller) {
    auto& list = S().controllers;
    std::erase_if(list, [](const Ref<Component>& r) { return !r.Get(); });
    for (const auto& r : list)
        if (r.Get() == controller) return;
    list.emplace_back(controller);
}

void LayoutRebuilder::Unregister(Component* controller) {
    std::erase_if(S().controllers, [controller](const Ref<Component>& r) { return !r.Get() || r.Get() == controller; });
    // With its signature gone, a group that registers again counts as changed and is laid out
    // anew. The id is read here, so the controller must not be null.
    S().signatures.erase(controller->id());
}

void LayoutRebuilder::RebuildPending() {
    State& s = S();
    std::erase_if(s.controllers, [](const Ref<Component>& r) { return !r.Get(); });
    // Groups whose children were added, removed, shown, hidden or resized since last time.
    for (const auto& ref : s.controllers) {
        auto* group = dynamic_cast<LayoutGroup*>(ref.Get());
        if (!group || !group->isActiveAndEnabled()) continue;
        const std::uint64_t sig = group->Signature();
        auto it = s.signatures.find(group->id());
        if (it == s.signatures.end() || it->second != sig) MarkLayoutForRebuild(group->rectTransform());
    }
    // Parents before children, so that a nested root sees its parent's final size.
    std::vector<Ref<GameObject>> work;
    work.swap(s.pending);
    std::vector<std::pair<int, GameObject*>> roots;
    for (const auto& ref : work)
        if (GameObject* o = ref.Get(); o && o->activeInHierarchy()) {
            int depth = 0;
            for (GameObject* p = o->parent(); p; p = p->parent()) ++depth;
            roots.emplace_back(depth, o);
        }
    // Depth counts ancestors, so a root at depth 1 is rebuilt before one at depth 3; equal depths
    // keep the order in which they were marked.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, o] : roots) Rebuild(*o);
    // Drops marks made while the rebuilds ran, so that layout does not queue itself for the next
    // frame.
    s.pending.clear();
    for (const auto& ref : s.controllers)
        if (Component* c = ref.Get()) RefreshSignature(c);
}

}  // namespace engine
