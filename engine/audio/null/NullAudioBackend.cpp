// The silent backend of headless runs and tests: voices play in time but make no sound.
#include <iterator>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class NullAudioBackend final : public IAudioBackend {
public:
    const char* Name() const override { return "null"; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
        const VoiceId id = ++m_next;
        // Ids are counted up from 1, so 0 is never the id of a voice here. The clip's length is
        // copied in, so the voice doesn't refer to the clip afterwards.
        m_voices[id] = Voice{clip.lengthSeconds, 0.0, loop};
        return id;
    }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId voice) override { m_voices.erase(voice); }
    bool IsPlaying(VoiceId voice) const override { return m_voices.contains(voice); }

    void Update(double dt) override {
        // Pausing freezes positions without removing voices, so IsPlaying stays true for them
        // meanwhile.
        if (m_paused) return;
        for (auto it = m_voices.begin(); it != m_voices.end();) {
            Voice& v = it->second;
            v.position += dt;
            // Looping voices stay until Stop. With a length of 1.0 and steps of 0.4, a voice that
            // doesn't loop goes at the third update; erase returns the next iterator, keeping the
            // walk valid.
            it = !v.loop && v.position >= v.length ? m_voices.erase(it) : std::next(it);
        }
    }
    void SetPaused(bool paused) override { m_paused = paused; }

private:
    struct Voice {
        double length;
        double position;
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_next = 0;
    bool m_paused = false;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
