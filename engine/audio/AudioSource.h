// AudioSource: a component that plays clips: one clip of its own (optionally looping, the
// music), and any number of one-shots over it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Component.h"

namespace engine {

class AudioClip;
class ComponentDescriptor;

// The volume is live: changing it changes what is already sounding, one-shots included
// (each keeps its own scale). Disabling, deactivating or destroying the source stops it.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` whenever the source becomes enabled
    AudioBus bus = AudioBus::Effects;

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Plays `clip` from the start (looping when `loop`), replacing what `clip` played.
    void Play();
    // Plays another clip once at volume × scale, alongside everything else.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is sounding.
    bool isPlaying() const;

    static void Describe(ComponentDescriptor& d);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;
        float scale = 1.0f;
        std::shared_ptr<const AudioClip> clip;  // kept while it plays
    };
    float Effective(float scale) const;
    void RefreshVolumes();
    void Prune();

    float m_volume = 1.0f;
    bool m_mute = false;
    Voice m_main;
    std::vector<Voice> m_oneShots;
};

}  // namespace engine
