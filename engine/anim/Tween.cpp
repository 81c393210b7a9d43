/*
 * Runs the clock shared by all tweens: delay, position, loops, completion and callbacks. Advance
 * spends the delay and passes the rest to Goto, which captures the start values once, renders the
 * end of each loop passed and then the current point. Subclasses receive only an eased fraction
 * and a loop number through Render. The killed and completed flags stop further forward play.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Log.h"

namespace engine {

double Tween::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(std::max(0.0f, duration)) * std::max(1, loops);
}

float Tween::EasedAt(double loopTime, int loop) const {
    float p = duration > 0.0f ? static_cast<float>(loopTime / duration) : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into loop 1, p is
    // 0.75 and OutQuad gives 0.9375.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
    return Evaluate(ease, p);
}

float Tween::LoopEnd(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f; }

void Tween::Invoke(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(e, "tween callback");
    } catch (...) {
        Log::Exception("unknown exception", "tween callback");
    }
}

void Tween::Advance(double dt) {
    if (m_killed || m_completed) return;
    if (m_delayLeft < 0.0) m_delayLeft = std::max(0.0f, delay);
    if (m_delayLeft > 0.0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0) return;
        // With 0.1 s of delay left and a frame of 0.25 s, 0.15 s is played. The delay must then be
        // set to 0, as a negative value would load it again on the next Advance.
        dt = -m_delayLeft;  // the part of the frame after the delay already plays
        m_delayLeft = 0.0;
    }
    Goto(m_position + dt);
}

void Tween::Goto(double position) {
    if (m_killed || m_completed) return;
    if (loops == 0) loops = 1;
    position = std::clamp(position, 0.0, FullDuration());
    if (!m_started) {
        // Set before Capture so the start values are read once; they are read before onStart, so
        // changes made by that callback do not affect them.
        m_started = true;
        Capture();
        Invoke(onStart);
        if (m_killed) return;
    }
    m_position = position;

    // Loops that ended since the last render end on their exact end values.
    const int loopCount = loops < 0 ? std::numeric_limits<int>::max() : loops;
    int reached = loopCount;
    if (duration > 0.0f) {
        const double whole = std::floor(position / duration);
        // Compared as a double first, because casting a value beyond the range of int is
        // undefined. With 0.5 s loops and position 1.2, two loops are finished and loop 2 is
        // rendered at 0.2 s.
        reached = whole < loopCount ? static_cast<int>(whole) : loopCount;
    } else if (loops < 0) {
        reached = 1;  // an instant endless tween plays one loop
    }
    while (m_completedLoops < reached) {
        Render(LoopEnd(m_completedLoops), m_completedLoops);
        ++m_completedLoops;
        Invoke(onStepComplete);
        if (m_killed) return;
        if (loops < 0 && duration <= 0.0f) break;
    }
    if (m_completedLoops >= loopCount || (loops < 0 && duration <= 0.0f)) {
        // Set before the callback, so a Complete or Goto called from onComplete returns at once.
        m_completed = true;
        Invoke(onComplete);
        return;
    }
    Render(EasedAt(position - static_cast<double>(m_completedLoops) * duration, m_completedLoops), m_completedLoops);
    Invoke(onUpdate);
}

void Tween::Complete() {
    if (m_killed || m_completed) return;
    if (loops >= 0) {
        Goto(FullDuration());
        return;
    }
    // An endless tween has no finite end to go to. Goto(0) captures the start values first; it
    // also completes a tween of zero duration, hence the second check.
    if (!m_started) Goto(0.0);
    if (m_killed || m_completed) return;
    Render(LoopEnd(m_completedLoops), m_completedLoops);
    m_completed = true;
    Invoke(onComplete);
}

void Tween::Kill() {
    if (m_killed) return;
    // Set first, so a Kill from inside onKill does not run the callback again. A completed tween
    // still gets its onKill.
    m_killed = true;
    Invoke(onKill);
}

void Tween::RenderBackwards(double position) {
    const int loopCount = std::max(1, loops);
    position = std::clamp(position, 0.0, FullDuration());
    int loop = 0;
    // The exact end belongs to the last loop: three 0.5 s loops at 1.5 s give 3, limited to loop 2
    // at its full length.
    if (duration > 0.0f) loop = std::min(static_cast<int>(std::floor(position / duration)), loopCount - 1);
    m_completed = false;
    m_completedLoops = loop;
    m_position = position;
    Render(EasedAt(position - static_cast<double>(loop) * duration, loop), loop);
}

// m_started and the spent delay stay as they are, so a replay neither captures again nor repeats
// onStart.
void Tween::ResetClock() {
    m_position = 0.0;
    m_completedLoops = 0;
    m_completed = false;
}

void Tween::Rewind() {
    ResetClock();
    if (m_started && TargetAlive()) Render(EasedAt(0.0, 0), 0);
}

}  // namespace engine
