// SoundPlay: the component of one pooled effect player: plays one clip and hands its object
// back to the pool when the clip has ended.
#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class ComponentDescriptor;
}

class SoundPlay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> mAudioPlayer;  // the source of the same object
    bool isRecycled = false;                         // back in the pool since its last play

    // Plays the clip once at that volume; without looping the player goes back to the pool
    // after the clip's length. A missing clip sends it straight back.
    void PlayFx(std::shared_ptr<const engine::AudioClip> clip, float volume, bool loop);
    // Stops the source and hands the object back.
    void Stop();
    // Hands the object back to the pool, once per play.
    void Recycle();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
};
