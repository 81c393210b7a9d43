// FramePhase and FrameSystem: how engine modules (input, event system, physics, tweens,
// animators, rendering) take part in the frame loop without the loop knowing them.
#pragma once

#include <cstdint>

namespace engine {

// The phases of one frame, in the order they run.
enum class FramePhase : std::uint8_t {
    Input,        // platform events, pointer and keys
    EventSystem,  // pointer events to screen objects
    Physics,      // trigger contacts
    Update,       // Start, then Update of components in creation order; then systems
    Tasks,        // resumed tasks; then systems
    LateUpdate,   // LateUpdate of components; then systems
    Animation,    // tweens and animators
    Render,       // the renderer draws; then systems
    EndOfFrame,   // systems; then destruction of what was destroyed, then scene activation
};
inline constexpr int kFramePhaseCount = 9;
const char* ToString(FramePhase phase);

// A module's part in the frame loop. Added to the Application for one or more phases; runs
// there once per frame, systems of one phase in order of `order`, then of addition. An
// exception thrown from a system is logged with its name and ends only that call.
//
// Warning: a system outlives every object (objects are torn down first at shutdown), but
// holds objects only as Refs like everyone else.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual const char* Name() const = 0;
    virtual void OnFrame(FramePhase phase) = 0;

    // Work under way that moves on by itself from frame to frame (a tween running, a request
    // out): while any system has some, the loop steps frames at its rate even on a still
    // screen.
    virtual bool HasWorkUnderWay() const { return false; }

    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
};

}  // namespace engine
