/*
 * Forwards the calls of game code to a tween that the handle names by index and generation. Each
 * call looks the tween up again through TweenSystem, so no pointer is stored in the handle and
 * calls on a dead one do nothing or return zero or false. The setters change fields directly and
 * return the handle for chaining. The sequence calls also move a tween's ownership from the system
 * into the Sequence.
 */
#include "engine/anim/TweenHandle.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenSystem.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Returns the handle even when no tween was found, so a chain of setters needs no checks; the
// change is then dropped.
template <class F>
TweenHandle Configure(const TweenHandle& handle, F&& change) {
    if (Tween* tween = handle.Get()) change(*tween);
    return handle;
}

}  // namespace

Tween* TweenHandle::Get() const {
    // Generation 0 marks a default-made handle, which is answered without asking the system.
    if (m_generation == 0) return nullptr;
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Resolve(*this) : nullptr;
}

bool TweenHandle::IsActive() const {
    const Tween* tween = Get();
    return tween && !tween->IsKilled() && !tween->IsCompleted();
}

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Get();
    return tween && !tween->IsKilled() && !tween->IsCompleted() && !tween->IsPaused();
}

void TweenHandle::Kill(bool complete) const {
    Tween* tween = Get();
    if (!tween) return;
    // Completing has to come first, because Tween::Complete returns at once on a killed tween. If
    // the target is gone, the end values are not written and onComplete does not run, but onKill
    // still does.
    if (complete && tween->TargetAlive()) tween->Complete();
    tween->Kill();
}

void TweenHandle::Complete() const {
    if (Tween* tween = Get(); tween && tween->TargetAlive()) tween->Complete();
}

void TweenHandle::Pause() const {
    // Only sets a flag. Tween::Advance and Goto do not look at it, so whoever steps the tween has
    // to.
    if (Tween* tween = Get()) tween->SetPaused(true);
}

void TweenHandle::Play() const {
    if (Tween* tween = Get()) tween->SetPaused(false);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    return Configure(*this, [&](Tween& t) { t.ease = ease; });
}
// The first Advance copies the delay into the clock, so a change after that has no effect on the
// wait.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    return Configure(*this, [&](Tween& t) { t.delay = seconds; });
}
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    return Configure(*this, [&](Tween& t) {
        // Zero loops would mean nothing to play, so it counts as one.
        t.loops = count == 0 ? 1 : count;
        t.loopType = type;
    });
}
TweenHandle TweenHandle::SetRelative(bool relative) const {
    return Configure(*this, [&](Tween& t) { t.relative = relative; });
}
TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
    return Configure(*this, [&](Tween& t) { t.unscaledTime = unscaled; });
}
// Null overwrites an earlier link with a default id.
TweenHandle TweenHandle::SetLink(const Object* object) const { return SetLinkId(object ? object->id() : ObjectId{}); }
TweenHandle TweenHandle::SetLinkId(ObjectId id) const {
    return Configure(*this, [&](Tween& t) { t.link = id; });
}
// Each event has one slot, so a second call replaces the earlier callback, here and in the setters
// below.
TweenHandle TweenHandle::OnStart(Tween::Callback callback) const {
    return Configure(*this, [&](Tween& t) { t.onStart = std::move(callback); });
}
TweenHandle TweenHandle::OnUpdate(Tween::Callback callback) const {
    return Configure(*this, [&](Tween& t) { t.onUpdate = std::move(callback); });
}
TweenHandle TweenHandle::OnStepComplete(Tween::Callback callback) const {
    return Configure(*this, [&](Tween& t) { t.onStepComplete = std::move(callback); });
}
TweenHandle TweenHandle::OnComplete(Tween::Callback callback) const {
    return Configure(*this, [&](Tween& t) { t.onComplete = std::move(callback); });
}
TweenHandle TweenHandle::OnKill(Tween::Callback callback) const {
    return Configure(*this, [&](Tween& t) { t.onKill = std::move(callback); });
}

// Gives the length of one loop without delay or repeats: 0.5 for three loops of 0.5 s.
float TweenHandle::Duration() const {
    const Tween* tween = Get();
    return tween ? tween->duration : 0.0f;
}
// A result of 0 can also mean a tween still in its delay; use IsActive to tell that from a dead
// handle.
double TweenHandle::Elapsed() const {
    const Tween* tween = Get();
    return tween ? tween->Elapsed() : 0.0;
}
int TweenHandle::CompletedLoops() const {
    const Tween* tween = Get();
    return tween ? tween->CompletedLoops() : 0;
}

// ----- sequences -----

namespace {

template <class F>
SequenceHandle Build(const SequenceHandle& handle, F&& change) {
    // The cast is needed because a SequenceHandle can be made from any TweenHandle. A dead handle
    // is passed over silently, while a live tween of another type is logged.
    auto* sequence = dynamic_cast<Sequence*>(handle.Get());
    if (sequence) {
        change(*sequence);
    } else if (handle.Get()) {
        Log::Error("SequenceHandle: the handle is not a sequence");
    }
    return handle;
}

// Takes the tween out of the system for the sequence to own. The test for itself must come before
// Detach, or the sequence would be detached and handed to itself. A null result is ignored by
// Sequence::Place.
std::unique_ptr<Tween> Take(const TweenHandle& sequence, const TweenHandle& tween) {
    if (tween == sequence) {
        Log::Error("Sequence: a sequence cannot contain itself");
        return nullptr;
    }
    TweenSystem* system = TweenSystem::Find();
    auto taken = system ? system->Detach(tween) : nullptr;
    if (!taken) Log::Warning("Sequence: the tween to add has finished or was killed");
    return taken;
}

}  // namespace

// Take runs inside the lambda, so when the sequence handle is dead the tween is not detached and
// stays with the system.
SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    return Build(*this, [&](Sequence& s) { s.Append(Take(*this, tween)); });
}
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    return Build(*this, [&](Sequence& s) { s.Join(Take(*this, tween)); });
}
SequenceHandle SequenceHandle::Insert(float at, TweenHandle tween) const {
    return Build(*this, [&](Sequence& s) { s.Insert(at, Take(*this, tween)); });
}
SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    return Build(*this, [&](Sequence& s) { s.AppendInterval(seconds); });
}
SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    return Build(*this, [&](Sequence& s) { s.PrependInterval(seconds); });
}
// A callback does not move the point where Join places, so a Join after it still lines up with the
// last appended tween or interval.
SequenceHandle SequenceHandle::AppendCallback(Tween::Callback callback) const {
    return Build(*this, [&](Sequence& s) { s.AppendCallback(std::move(callback)); });
}
SequenceHandle SequenceHandle::InsertCallback(float at, Tween::Callback callback) const {
    return Build(*this, [&](Sequence& s) { s.InsertCallback(at, std::move(callback)); });
}

}  // namespace engine
