// The sound output behind the audio system; knows no SDL type. Backends: null (silent,
// keeps time), sdl (SDL_mixer).
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// A playing sound; 0 is none. Ids are not reused within a backend's life.
using VoiceId = std::uint64_t;

// Duties: play clips on independent voices, change a voice's volume while it plays, stop
// it, tell whether it still plays. Main thread only. Every call on an unknown or finished
// voice does nothing.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;

    // Decodes a clip ahead of its first play (a compressed file), filling in its length
    // when the file did not tell it. Optional.
    virtual void Prepare(AudioClip& clip) {}
    // Starts `clip` at `volume` (0..1); 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame with the real time that passed (the app's pause stops it).
    virtual void Update(double realDeltaSeconds) {}
    // The app went to the background or came back.
    virtual void SetPaused(bool paused) {}
};

// Silent, but keeps each voice's time, so a clip stops "playing" after its length.
std::unique_ptr<IAudioBackend> MakeNullAudioBackend();
// SDL_mixer on the default output device; nullptr (logged) when no device opens.
std::unique_ptr<IAudioBackend> MakeSdlAudioBackend();

}  // namespace engine
