// Small behaviours of the screen templates.
#include "ui/widgets/SmallBehaviours.h"

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Time.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;

// Gives nullptr when the reference no longer resolves to an object, so callers test the result
// before using it.
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->rectTransform() : nullptr;
}

}  // namespace

// --- FollowPosition ---

void FollowPosition::Describe(engine::ComponentDescriptor& d) {
    d.Ref("target", &FollowPosition::target).Ref("self", &FollowPosition::self);
}

// Measures the offset before subscribing, so Follow has it from the first event on. With the
// target at x = 100 and self at 80 the offset is 20; once the target is at 300, Follow puts self
// at 280. If either rect is missing, the offset keeps its earlier value.
void FollowPosition::Start() {
    const engine::RectTransform* t = RectOf(target);
    const engine::RectTransform* s = RectOf(self);
    if (t && s) offset = t->anchoredPosition() - s->anchoredPosition();
    m_onFollow = EventManager::Instance().Subscribe<EventType::FollowPosition>(this, &FollowPosition::Follow);
}

void FollowPosition::OnDestroy() { m_onFollow.Disconnect(); }

void FollowPosition::Follow() {
    const engine::RectTransform* t = RectOf(target);
    engine::RectTransform* s = RectOf(self);
    if (t && s) s->SetAnchoredPosition(t->anchoredPosition() - offset);
}

// --- doudong ---

void doudong::Update() {
    // The time is tested before this frame's is added, and the excess is dropped on reset, so
    // steps are never closer than kStepSeconds. At 0.025 s a frame a step comes every third
    // update, 0.075 s apart.
    if (timer >= kStepSeconds) {
        timer = 0.0f;
        const engine::Vec2 p = transform().localPosition();
        // Moves relative to the current x, so two steps cancel out and a move made by other code
        // in between is kept.
        transform().SetLocalPosition({p.x + (toLeft ? -kStep : kStep), p.y});
        toLeft = !toLeft;
    }
    timer += engine::Time::deltaTime();
}

// --- SetInactive ---

void SetInactive::SetGameObjectInactive(bool inactive) { gameObject()->SetActive(!inactive); }

// --- MyScrollRect ---

void MyScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnBeginDrag(e);
    OnBeginDragHandler.Invoke();
}

// --- infinite-mode objects ---

void InfiniteModeObject::Start() {
    auto& bus = EventManager::Instance();
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::Battle_OnEnterInfiniteMode>(this, &InfiniteModeObject::OnEnterInfiniteMode),
        bus.Subscribe<EventType::Battle_OnExitInfiniteMode>(this, &InfiniteModeObject::OnExitInfiniteMode)};
}

// Unsubscribes on destruction and not on hiding, since the derived classes hide their own object
// and must still hear the event that shows it again.
void InfiniteModeObject::OnDestroy() { m_subscriptions.Clear(); }

void InfiniteVisibleMono::Start() {
    gameObject()->SetActive(false);
    // This override replaces the base Start, so without the call the object would hide and never
    // hear of the mode.
    InfiniteModeObject::Start();
}

void InfiniteVisibleMono::OnEnterInfiniteMode() { gameObject()->SetActive(true); }
void InfiniteVisibleMono::OnExitInfiniteMode() { gameObject()->SetActive(false); }

void InfiniteInvisibleMono::OnEnterInfiniteMode() { gameObject()->SetActive(false); }
void InfiniteInvisibleMono::OnExitInfiniteMode() { gameObject()->SetActive(true); }
