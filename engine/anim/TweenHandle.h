// TweenHandle: the weak handle through which game code configures, watches and kills a tween.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/object/Ref.h"

namespace engine {

class TweenSystem;

// Null once the tween has finished or been killed, so a stored handle ("the running shake")
// tells whether its tween still runs. Setters apply to a tween that has not started playing
// yet (set them in the statement that makes it); on a dead handle they do nothing.
//
//   m_shake = Tweens::ShakePosition(view, 0.5f, 30.0f).OnComplete([self = Ref(this)] {
//       if (auto* p = self.Get()) p->m_shake = {};
//   });
class TweenHandle {
public:
    TweenHandle() = default;

    // Running (waiting in its delay counts): not yet complete, not killed.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }

    // Stops the tween. complete = false leaves the target where it is now; true first jumps
    // to the end values and runs onComplete.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops forever.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the value the target has when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    // Real frame time instead of game time (keeps running while the game is paused).
    TweenHandle SetUnscaledTime(bool unscaled = true) const;
    // Also kill the tween when `object` is destroyed.
    TweenHandle SetLink(const Object* object) const;
    template <class T>
    TweenHandle SetLink(const Ref<T>& object) const { return SetLinkId(object.id()); }

    TweenHandle OnStart(Tween::Callback callback) const;
    TweenHandle OnUpdate(Tween::Callback callback) const;
    TweenHandle OnStepComplete(Tween::Callback callback) const;  // end of every loop
    TweenHandle OnComplete(Tween::Callback callback) const;
    TweenHandle OnKill(Tween::Callback callback) const;  // killed, completed or not

    float Duration() const;  // one loop; 0 on a dead handle
    double Elapsed() const;
    int CompletedLoops() const;

    // The tween itself while it lives, else nullptr. Do not keep the pointer.
    Tween* Get() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}
    TweenHandle SetLinkId(ObjectId id) const;

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

// A handle to a Sequence, with the calls that build it. Tweens put into a sequence belong to
// it: their own handles go null, and they play when the sequence's timeline reaches them.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenHandle handle) : TweenHandle(handle) {}

    SequenceHandle Append(TweenHandle tween) const;
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float at, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(Tween::Callback callback) const;
    SequenceHandle InsertCallback(float at, Tween::Callback callback) const;
};

}  // namespace engine
