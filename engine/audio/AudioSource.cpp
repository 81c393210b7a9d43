/*
 * Plays clips through the AudioSystem's backend and remembers each started voice by id, with its
 * scale and clip. Play and PlayOneShot start voices and register the source, so that master and
 * bus changes come back to it through RefreshVolumes. Starting or enabling uses Get, which may
 * create the system; stopping, querying and volume changes use Find, which does not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Log.h"

namespace engine {

// Each Custom entry pairs a JSON reader with a copier between two components. Volume and mute go
// through their setters, so the clamp and the live update apply here as well.
void AudioSource::Describe(ComponentDescriptor& d) {
    d.Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Custom(
            "clip",
            [](Component& c, const nlohmann::json& j) {
                // A description may be read before an AudioSystem exists to register the loader,
                // so it is done here; repeats do nothing.
                AudioClip::RegisterLoader();
                static_cast<AudioSource&>(c).clip = Resources::Load<AudioClip>(j.get<std::string>());
            },
            [](Component& to, const Component& from) {
                static_cast<AudioSource&>(to).clip = static_cast<const AudioSource&>(from).clip;
            })
        .Custom(
            "volume", [](Component& c, const nlohmann::json& j) { static_cast<AudioSource&>(c).SetVolume(j.get<float>()); },
            [](Component& to, const Component& from) {
                static_cast<AudioSource&>(to).SetVolume(static_cast<const AudioSource&>(from).volume());
            })
        .Custom(
            "mute", [](Component& c, const nlohmann::json& j) { static_cast<AudioSource&>(c).SetMute(j.get<bool>()); },
            [](Component& to, const Component& from) {
                static_cast<AudioSource&>(to).SetMute(static_cast<const AudioSource&>(from).mute());
            })
        .Custom(
            "bus",
            [](Component& c, const nlohmann::json& j) {
                const auto name = j.get<std::string>();
                // An unknown name throws instead of quietly falling back to the effects bus.
                if (name != "music" && name != "effects") throw std::runtime_error("bus must be \"music\" or \"effects\"");
                static_cast<AudioSource&>(c).bus = name == "music" ? AudioBus::Music : AudioBus::Effects;
            },
            [](Component& to, const Component& from) {
                static_cast<AudioSource&>(to).bus = static_cast<const AudioSource&>(from).bus;
            });
}

// Multiplies source volume, voice scale, master and bus: 0.8 × 0.5 × 0.5 × 1 gives 0.2. The
// product is clamped because a scale may exceed 1 while the backend takes 0 to 1.
float AudioSource::Effective(float scale) const {
    if (m_mute) return 0.0f;
    const AudioSystem* system = AudioSystem::Find();
    const float mix = system ? system->masterVolume() * system->busVolume(bus) : 1.0f;
    return std::clamp(m_volume * scale * mix, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

// Muting only turns the voices down to 0; they keep running, so unmuting picks them up wherever
// they have got to.
void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    RefreshVolumes();
}

void AudioSource::RefreshVolumes() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    if (m_main.id) system->backend().SetVolume(m_main.id, Effective(m_main.scale));
    for (const Voice& v : m_oneShots) system->backend().SetVolume(v.id, Effective(v.scale));
}

// Forgets finished voices, which also lets go of their clips. With no system left, no voice can be
// sounding and all records go.
void AudioSource::Prune() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) {
        m_main = Voice{};
        m_oneShots.clear();
        return;
    }
    if (m_main.id && !system->backend().IsPlaying(m_main.id)) m_main = Voice{};
    std::erase_if(m_oneShots, [&](const Voice& v) { return !system->backend().IsPlaying(v.id); });
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Get();
    if (!system) return;
    // The old voice stops before the checks below, so calling Play with no clip or on a disabled
    // source still ends what was playing.
    if (m_main.id) system->backend().Stop(m_main.id);
    m_main = Voice{};
    if (!clip || !isActiveAndEnabled()) return;
    // The voice holds its own reference, so assigning another clip to the public field does not
    // release the one being played.
    m_main.clip = clip;
    m_main.id = system->backend().Play(*clip, Effective(1.0f), loop);
    system->Register(this);
    system->NotifyPlay(*this, *clip, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioSystem* system = AudioSystem::Get();
    if (!system || !oneShot || !isActiveAndEnabled()) return;
    // Clearing finished one-shots here keeps the list from growing with every sound played.
    Prune();
    Voice v;
    // A negative scale counts as 0. There is no upper limit, so a scale of 2 can lift a source at
    // volume 0.3 to 0.6.
    v.scale = std::max(0.0f, volumeScale);
    v.clip = oneShot;
    v.id = system->backend().Play(*oneShot, Effective(v.scale), false);
    // An id of 0 means the backend started nothing, so there is nothing to track.
    if (v.id) m_oneShots.push_back(std::move(v));
    system->Register(this);
    system->NotifyPlay(*this, *oneShot, true);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Find()) {
        if (m_main.id) system->backend().Stop(m_main.id);
        for (const Voice& v : m_oneShots) system->backend().Stop(v.id);
    }
    // The records are cleared even without a system, which makes a second Stop, as on disable and
    // then destroy, do nothing.
    m_main = Voice{};
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return false;
    if (m_main.id && system->backend().IsPlaying(m_main.id)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const Voice& v) { return system->backend().IsPlaying(v.id); });
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = AudioSystem::Get()) system->Register(this);
    // Registration comes first, so the source is already known to the system when its sound
    // starts.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = AudioSystem::Find()) system->Unregister(this);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
