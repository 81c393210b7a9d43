// SoundPlay: one play of a pooled effect player.
#include "ui/sound/SoundPlay.h"

#include "core/PoolManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/task/Task.h"

namespace {

// Owned by the player itself: it ends when the player is deactivated (recycled) or destroyed.
engine::Task RecycleAfter(SoundPlay* play, float seconds) {
    // The wait is the clip's length as measured at the start of the play; the source is not asked
    // whether it has finished.
    co_await engine::WaitSeconds(seconds);
    play->Recycle();
}

}  // namespace

void SoundPlay::Describe(engine::ComponentDescriptor& d) { d.Ref("mAudioPlayer", &SoundPlay::mAudioPlayer); }

void SoundPlay::Awake() {
    // A source already set by the template is kept; the lookup only fills an empty reference.
    if (!mAudioPlayer) mAudioPlayer = engine::Ref(GetComponent<engine::AudioSource>());
}

void SoundPlay::PlayFx(std::shared_ptr<const engine::AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        PoolManager::Instance().ReuseObject(gameObject());
        return;
    }
    // Cleared for every new play; left true from the last one, it would make Recycle return at
    // once and the player would never go back.
    isRecycled = false;
    engine::AudioSource* source = mAudioPlayer.Get();
    if (!source) return;
    source->SetVolume(volume);
    source->loop = loop;
    // Read before the clip is moved into PlayOneShot, which leaves the local pointer empty.
    const float length = clip->length();
    source->PlayOneShot(std::move(clip));
    // A looping play gets no timer and lasts until Stop or Recycle is called.
    if (!loop) StartTask(RecycleAfter(this, length));
}

void SoundPlay::Stop() {
    if (auto* source = mAudioPlayer.Get()) source->Stop();
    Recycle();
}

void SoundPlay::Recycle() {
    if (isRecycled) return;
    if (auto* source = mAudioPlayer.Get()) source->Stop();
    isRecycled = true;
    PoolManager::Instance().ReuseObject(gameObject());
}
