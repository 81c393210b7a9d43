// Tween: a value driven from a start to an end over time, with easing, delay, loops and
// callbacks. Subclasses say what the value is; the timeline lives here.
#pragma once

#include <functional>

#include "engine/anim/Ease.h"
#include "engine/object/Object.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop runs from the start values again
    Yoyo,         // every second loop runs backwards
    Incremental,  // every loop continues from where the previous one ended
};

// Duties: keep the tween's clock (delay, loops, completion); read the start values when
// it first plays, not when it is made, so that chained tweens start where the previous one
// left the target; write exact end values when a loop ends; call the callbacks guarded.
// Owned by the TweenManager (or by the Sequence it was put in); reached through TweenHandle.
class Tween {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ----- settings (changed through TweenHandle before the tween plays) -----
    float duration = 0.0f;  // seconds of one loop
    float delay = 0.0f;     // seconds before the first loop
    int loops = 1;          // -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;      // the end value is an offset from the start value
    bool unscaledTime = false;  // runs on real frame time, also while the game is paused
    ObjectId link;              // killed when this object is destroyed
    ObjectId target;            // the object it drives, for killing every tween of a target
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ----- state -----
    bool IsStarted() const { return m_started; }
    bool IsCompleted() const { return m_completed; }
    bool IsKilled() const { return m_killed; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    double Elapsed() const { return m_position; }  // seconds played, without the delay
    int CompletedLoops() const { return m_completedLoops; }
    // duration × loops; infinite for endless loops.
    double FullDuration() const;

    // False once the thing it drives is gone; the manager then kills it without completing.
    virtual bool TargetAlive() const { return true; }

    // Moves the clock forward by dt seconds (spending the delay first) and renders.
    void Advance(double dt);
    // Moves to `position` seconds of the timeline (delay not counted) with callbacks.
    void Goto(double position);
    // Jumps to the end: exact end values, onComplete. An endless tween ends its current loop.
    void Complete();
    // Stops here: the target keeps its current values. onKill runs once.
    void Kill();

protected:
    Tween() = default;

    // Reads the start values from the target; called once, when the tween first plays.
    virtual void Capture() {}
    // Puts the target where loop `loop` is at eased fraction e (0 = loop start, 1 = loop end).
    virtual void Render(float e, int loop) = 0;
    // Back to the state before the first play, keeping the captured start values; for
    // sequences that restart their children.
    virtual void Rewind();
    // The clock part of Rewind, without rendering.
    void ResetClock();

    void Invoke(const Callback& callback);

private:
    friend class Sequence;
    // For sequences played backwards: puts the target at `position` without callbacks.
    void RenderBackwards(double position);
    float EasedAt(double loopTime, int loop) const;
    float LoopEnd(int loop) const;

    double m_position = 0.0;
    double m_delayLeft = -1.0;  // < 0 until the first Advance sets it from `delay`
    int m_completedLoops = 0;
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_paused = false;
};

}  // namespace engine
