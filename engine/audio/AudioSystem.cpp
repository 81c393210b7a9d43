/*
 * Owns the application's backend and the master and bus volumes, and keeps weak track of the
 * sources to update. A volume change is stored and then pushed to the registered sources, which
 * recompute their own voices. Each frame and each pause is passed on to the backend.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

AudioSystem::AudioSystem() {
    AudioClip::RegisterLoader();
    // The kind is read only here, so UseBackend must run before the system is created. If SDL
    // gives no backend the null one steps in, and m_backend is never null.
    if (s_kind == AudioBackendKind::Sdl) m_backend = MakeSdlAudioBackend();
    if (!m_backend) m_backend = MakeNullAudioBackend();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::UseBackend(AudioBackendKind kind) { s_kind = kind; }

AudioSystem* AudioSystem::Get() {
    Application* app = Application::Current();
    return app ? &app->GetOrAddSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Find() {
    Application* app = Application::Current();
    return app ? app->FindSystem<AudioSystem>() : nullptr;
}

// Unscaled time keeps sounds running at their real speed when game time is slowed or stopped.
void AudioSystem::OnFrame(FramePhase) { m_backend->Update(Time::unscaledDeltaTime()); }

void AudioSystem::OnApplicationPause(bool paused) { m_backend->SetPaused(paused); }

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Voice ids mean something only to the backend that issued them, so sources must stop before
    // it is replaced.
    for (const auto& ref : m_sources)
        if (AudioSource* source = ref.Get()) source->Stop();
    m_backend = backend ? std::move(backend) : MakeNullAudioBackend();
}

void AudioSystem::SetMasterVolume(float volume) {
    m_master = std::clamp(volume, 0.0f, 1.0f);
    RefreshSources();
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    m_bus[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
    RefreshSources();
}

void AudioSystem::Register(AudioSource* source) {
    Ref<AudioSource> ref(source);
    // Sources register on enabling and on every play, so duplicates are dropped here.
    if (std::find(m_sources.begin(), m_sources.end(), ref) == m_sources.end()) m_sources.push_back(ref);
}

void AudioSystem::Unregister(AudioSource* source) {
    const Ref<AudioSource> ref(source);
    // Also sweeps out references whose source no longer exists.
    std::erase_if(m_sources, [&](const Ref<AudioSource>& r) { return r == ref || !r.Get(); });
}

void AudioSystem::NotifyPlay(const AudioSource& source, const AudioClip& clip, bool oneShot) const {
    if (!m_listener) return;
    // A listener's exception is logged here so that it does not break the Play call that led to
    // it.
    try {
        m_listener(source, clip, oneShot);
    } catch (const std::exception& e) {
        Log::Exception(e, "audio play listener");
    }
}

void AudioSystem::RefreshSources() {
    for (const auto& ref : m_sources)
        if (AudioSource* source = ref.Get()) source->RefreshVolumes();
}

}  // namespace engine
