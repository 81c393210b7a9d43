// AudioPlayManager: the music track and its switch.
#include "ui/sound/AudioPlayManager.h"

#include "data/SaveDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "ui/ResourceManager.h"

// Drives one music source through state that all managers share. Starting a manager rereads the
// stored switch and makes that manager the current instance, even when a source is already live;
// only without one does it look for the child and choose a first track. The switch must be read
// before that choice, because change uses it to decide whether the clip also plays.
void AudioPlayManager::Start() {
    soundClose = SaveDataManager::LoadInt(SaveKeys::AudioPlaySetting, 0) == 1;
    instance = engine::Ref(this);
    if (bgAudioSurce) return;
    engine::GameObject* child = gameObject()->Find("BgMusicPlay");
    bgAudioSurce = engine::Ref(child ? child->GetComponent<engine::AudioSource>() : nullptr);
    change(SaveDataManager::LoadInt(SaveKeys::Nowpanle, 0) != 0 ? "战斗" : "主界面");
}

float AudioPlayManager::AudioVolume(std::string_view name) {
    if (name == "主界面") return 0.6f;
    if (name == "战斗") return 0.8f;
    return 1.0f;
}

void AudioPlayManager::change(const std::string& name) {
    auto clip = ResourceManager::Instance().Load<engine::AudioClip>("Sound/" + name);
    engine::AudioSource* source = bgAudioSurce.Get();
    // A clip that fails to load leaves the current track and its volume as they were.
    if (!clip || !source) return;
    source->clip = std::move(clip);
    if (soundClose) return;
    source->SetVolume(AudioVolume(name));
    source->Play();
}

void AudioPlayManager::SetClose(bool close) {
    soundClose = close;
    // Without a current Application the switch still changes in memory and the source still
    // follows it, but nothing is stored.
    if (engine::Application::Current()) SaveDataManager::SaveInt(SaveKeys::AudioPlaySetting, close ? 1 : 0);
    engine::AudioSource* source = bgAudioSurce.Get();
    if (!source) return;
    if (close) {
        source->Stop();
    } else {
        source->Play();
        source->SetVolume(1.0f);
    }
}

void AudioPlayManager::Mute() {
    if (auto* source = bgAudioSurce.Get()) source->SetVolume(0.0f);
}

void AudioPlayManager::Recover() {
    if (soundClose) return;
    if (auto* source = bgAudioSurce.Get()) source->SetVolume(1.0f);
}

void AudioPlayManager::Stop() {
    if (auto* source = bgAudioSurce.Get()) source->Stop();
}

void AudioPlayManager::play() {
    if (auto* source = bgAudioSurce.Get()) source->Play();
}

engine::AudioSource* AudioPlayManager::GetBgMusicAudio() { return bgAudioSurce.Get(); }

AudioPlayManager* AudioPlayManager::GetAudioPlayManagerInstance() { return instance.Get(); }
