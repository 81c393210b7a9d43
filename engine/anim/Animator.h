// Animator: plays the states of an animation controller on its object and the objects
// below it, and calls the clips' events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/object/Component.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class ComponentDescriptor;
class IColorTarget;
class IFillTarget;

// Each frame (animation phase, after the tweens) the current state's clip advances and its
// tracks are written, then the events it passed are called. Whenever the animator becomes
// enabled and active it starts its default state from the beginning, so a pooled view
// plays as new. A non-looping clip ends on its last frame, then goes on to the state's
// `next` state if it has one.
// Warning: tracks write their properties every frame while their state plays; a tween on
// the same property of the same object is overwritten.
class Animator : public Component {
public:
    float speed = 1.0f;
    bool unscaledTime = false;  // keeps playing while the game is paused

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    // Starts `state` at `normalizedTime` (0..1 of its clip); its first frame is written at
    // once, its events run from the next animation phase on. Unknown names are logged and
    // change nothing; false then.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const;
    // The state playing (or held on its last frame); "" without a controller.
    const std::string& currentState() const;
    float stateTime() const { return m_time; }
    float normalizedTime() const;
    // A state runs and has not come to rest on the last frame of a clip that ends there.
    bool isPlaying() const { return m_state && !m_finished; }

    // Moves the current state on by dt seconds (scaled by `speed`). The animation phase
    // calls it; tests may too.
    void Advance(float dt);

    static void Describe(ComponentDescriptor& d);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> graphic;
        IColorTarget* color = nullptr;
        IFillTarget* fill = nullptr;
    };
    void Enter(const AnimatorState* state);
    void Bind();
    void Apply(float time);
    // Calls the events with from < time <= to; false when an event changed the state or
    // stopped the animator, so the caller stops too.
    bool FireEvents(float from, float to);
    bool StillCurrent(std::uint64_t serial) const;

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorState* m_state = nullptr;
    float m_time = 0.0f;
    bool m_fresh = false;     // events at time 0 are still due
    bool m_finished = false;  // resting on the last frame
    std::uint64_t m_serial = 0;  // counts state entries, to notice a state change inside an event
    std::vector<Binding> m_bindings;
};

// Steps the enabled animators in the order they were enabled.
class AnimatorSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Animation};
    static constexpr int kOrder = 10;  // after the tweens

    const char* Name() const override { return "animators"; }
    void OnFrame(FramePhase phase) override;
    bool HasWorkUnderWay() const override;

    static AnimatorSystem* Get();
    static AnimatorSystem* Find();

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    std::size_t animatorCount() const { return m_animators.size(); }

private:
    std::vector<Ref<Animator>> m_animators;
};

}  // namespace engine
