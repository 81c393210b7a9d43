/*
 * Lays child tweens and callbacks on one timeline and plays them from a single moving position.
 * The building calls store items with a start time and stretch `duration`. Once playing, the Tween
 * clock calls Render, which turns the eased fraction into seconds and walks the items between the
 * last position, kept in m_time, and the new one, forwards or backwards.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>

#include "engine/runtime/Log.h"

namespace engine {

void Sequence::Place(double at, std::unique_ptr<Tween> tween) {
    if (!tween) return;
    if (IsStarted()) Log::Warning("Sequence: a tween added after the sequence started plays from where it stands");
    if (tween->loops < 0) {
        Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
        tween->loops = 1;
    }
    // On a timeline 1 s long, appending a 2 s tween with a 0.5 s delay gives start 1.5 and
    // duration 3.5. The delay has to be folded in because Goto, which plays the children, does not
    // count it.
    at = std::max(0.0, at + std::max(0.0f, tween->delay));
    tween->delay = 0.0f;  // folded into its place on the timeline
    duration = std::max(duration, static_cast<float>(at + tween->FullDuration()));
    Item item;
    item.start = at;
    item.tween = std::move(tween);
    m_items.push_back(std::move(item));
}

void Sequence::Append(std::unique_ptr<Tween> tween) {
    // Noted before the tween's own delay is added, so a joined tween lines up with the old end of
    // the timeline.
    m_lastStart = duration;
    Place(duration, std::move(tween));
}

void Sequence::Join(std::unique_ptr<Tween> tween) { Place(m_lastStart, std::move(tween)); }

void Sequence::Insert(double at, std::unique_ptr<Tween> tween) { Place(at, std::move(tween)); }

void Sequence::AppendInterval(double seconds) {
    m_lastStart = duration;
    duration += static_cast<float>(std::max(0.0, seconds));
}

void Sequence::PrependInterval(double seconds) {
    seconds = std::max(0.0, seconds);
    for (auto& item : m_items) item.start += seconds;
    m_lastStart += seconds;
    duration += static_cast<float>(seconds);
}

void Sequence::AppendCallback(Callback callback) { InsertCallback(duration, std::move(callback)); }

void Sequence::InsertCallback(double at, Callback callback) {
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    duration = std::max(duration, static_cast<float>(item.start));
    m_items.push_back(std::move(item));
}

void Sequence::Render(float e, int loop) {
    const double t = static_cast<double>(e) * duration;
    if (loop != m_loop) {
        // A restarting loop plays its children again from their start values; a yoyo loop
        // simply turns round where it is.
        if (loopType != LoopType::Yoyo) {
            RewindChildren();
            // Below zero, so that a callback at exactly 0 s passes the `start > from` test again
            // in the new loop.
            m_time = -1.0;
        }
        m_loop = loop;
    }
    if (t >= m_time) {
        Forward(m_time, t);
    } else {
        Backward(m_time, t);
    }
    m_time = t;
}

void Sequence::Forward(double from, double to) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (IsKilled()) return;
        Item& item = m_items[i];
        if (!item.tween) {
            if (item.start > from && item.start <= to) Invoke(item.callback);
            continue;
        }
        if (to < item.start) continue;
        Tween& child = *item.tween;
        if (child.IsKilled() || child.IsCompleted() || !child.TargetAlive()) continue;
        child.Goto(std::min(to - item.start, child.FullDuration()));
    }
}

void Sequence::Backward(double from, double to) {
    for (std::size_t i = m_items.size(); i-- > 0;) {
        if (IsKilled()) return;
        Item& item = m_items[i];
        if (!item.tween) {
            // `from` is excluded: a callback at 2 s that ran when the timeline reached 2 s does
            // not run again when it turns round there.
            if (item.start >= to && item.start < from) Invoke(item.callback);
            continue;
        }
        Tween& child = *item.tween;
        if (!child.IsStarted() || child.IsKilled() || !child.TargetAlive()) continue;
        // Skips children the step does not touch. For a child from 1 s to 2 s, a step from 1.2 to
        // 0.7 passes -0.3, which RenderBackwards clamps to 0, so the child lands on its start
        // values.
        if (from < item.start || to > item.start + child.FullDuration()) continue;
        child.RenderBackwards(to - item.start);
    }
}

void Sequence::RewindChildren() {
    // Last to first, so the earliest tween of a shared property has the final word: with 0 to 10
    // followed by 10 to 20, the second writes 10, then the first writes 0.
    for (std::size_t i = m_items.size(); i-- > 0;) {
        Tween* child = m_items[i].tween.get();
        if (child && child->IsStarted() && !child->IsKilled()) child->Rewind();
    }
}

void Sequence::Rewind() {
    // Tween::Rewind is not used here, since its Render at 0 would start the children and run the
    // callbacks placed at 0 s.
    RewindChildren();
    m_time = -1.0;
    m_loop = 0;
    ResetClock();
}

}  // namespace engine
