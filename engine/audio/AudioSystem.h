// AudioSystem: the application's sound output (a backend), master and bus volumes, and the
// per-frame upkeep of playing voices.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/Ref.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioBus { Effects, Music };

enum class AudioBackendKind {
    Null,  // silent (headless runs and tests)
    Sdl,   // SDL_mixer (the window build); silent if no device opens
};

// Duties: own the backend of the running application; scale every voice by master and bus
// volume; keep voice time moving (the null backend ends voices after their clip's length);
// pause output while the app is paused.
class AudioSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Render};

    AudioSystem();
    ~AudioSystem() override;

    const char* Name() const override { return "audio"; }
    void OnFrame(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;

    // The backend of applications created from now on (default Null).
    static void UseBackend(AudioBackendKind kind);
    static AudioSystem* Get();
    static AudioSystem* Find();

    IAudioBackend& backend() { return *m_backend; }
    // Replaces the backend (tests); playing voices stop.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

    float masterVolume() const { return m_master; }
    void SetMasterVolume(float volume);
    float busVolume(AudioBus bus) const { return m_bus[static_cast<int>(bus)]; }
    void SetBusVolume(AudioBus bus, float volume);

    // Told of every clip a source starts (tests and debugging tools listen).
    using PlayListener = std::function<void(const AudioSource& source, const AudioClip& clip, bool oneShot)>;
    void SetPlayListener(PlayListener listener) { m_listener = std::move(listener); }

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void NotifyPlay(const AudioSource& source, const AudioClip& clip, bool oneShot) const;
    void RefreshSources();

    std::unique_ptr<IAudioBackend> m_backend;
    float m_master = 1.0f;
    float m_bus[2] = {1.0f, 1.0f};
    std::vector<Ref<AudioSource>> m_sources;  // enabled sources, for volume changes
    PlayListener m_listener;
    static inline AudioBackendKind s_kind = AudioBackendKind::Null;
};

}  // namespace engine
