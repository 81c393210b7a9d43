// Small behaviours that screen templates carry: keep an offset to another object when told
// to, a shake, a switch that hides an object, a scroll view that reports the start of a
// drag, and objects that follow the battle's infinite mode.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class ComponentDescriptor;
}

// Keeps `self` at the offset it had to `target` when it started, each time the start
// screen raises FollowPosition (when the player switches its pages), not in between.
class FollowPosition : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> self;
    engine::Vec2 offset{};  // target's anchored position minus self's, at start

    void Follow();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Events::ScopedConnection m_onFollow;
};

// A shake: the object jumps between its start x and x + 20 about every 0.06 s while active.
class doudong : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.06f;
    static constexpr float kStep = 20.0f;

    bool toLeft = false;  // the next step goes back
    float timer = 0.0f;

    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override { timer = 0.0f; }
    void Update() override;
};

// For binding to a toggle's or button's event in a template.
class SetInactive : public engine::Component {
public:
    // true hides the object, false shows it.
    void SetGameObjectInactive(bool inactive);
    static void Describe(engine::ComponentDescriptor& d) {}
};

// The engine's scroll view with one more listener list, run when a drag starts (after the
// scroll view's own handling).
class MyScrollRect : public engine::ScrollRect {
public:
    engine::UiEvent<> OnBeginDragHandler;

    void OnBeginDrag(engine::PointerEventData& e) override;
};

// Follows the battle's infinite mode from its start until it is destroyed.
class InfiniteModeObject : public engine::Component {
public:
    virtual void OnEnterInfiniteMode() = 0;
    virtual void OnExitInfiniteMode() = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Events::Subscriptions m_subscriptions;
};

// Hidden from its start; shown while the battle is in infinite mode.
class InfiniteVisibleMono : public InfiniteModeObject {
public:
    void OnEnterInfiniteMode() override;
    void OnExitInfiniteMode() override;
    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;
};

// Keeps the state its screen gives it; hidden while the battle is in infinite mode.
class InfiniteInvisibleMono : public InfiniteModeObject {
public:
    void OnEnterInfiniteMode() override;
    void OnExitInfiniteMode() override;
    static void Describe(engine::ComponentDescriptor& d) {}
};
