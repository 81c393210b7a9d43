// SoundManager: effects on pooled players.
#include "ui/SoundManager.h"

#include "core/PoolManager.h"
#include "data/SaveDataManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Application.h"
#include "ui/ResourceManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/sound/SoundPlay.h"

namespace {
// The volume PlayFx starts an effect at; the clip's own volume replaces it at once.
constexpr float kStartVolume = 0.2f;
}  // namespace

// Without a stored setting the default 0 leaves effects on; only a stored 1 switches them off.
SoundManager::SoundManager() : soundClose(SaveDataManager::LoadInt(SaveKeys::SoundSetting, 0) == 1) {}

float SoundManager::GetClipVolume(std::string_view name) {
    if (name == "攻击-合成首发") return 0.2f;
    if (name == "攻击-弓箭") return 0.4f;
    return 1.0f;
}

void SoundManager::SetSoundClose(bool close) {
    soundClose = close;
    SaveDataManager::SaveInt(SaveKeys::SoundSetting, close ? 1 : 0);
}

SoundPlay* SoundManager::PlaySound(const std::string& name) {
    // Tested first, so that with effects off no clip is loaded and no player leaves the pool.
    if (soundClose) return nullptr;
    auto clip = ResourceManager::Instance().Load<engine::AudioClip>("Sound/" + name);
    // Clip and template are both checked before the pool is asked, so a misspelt name does not
    // take out a player that has nothing to play.
    if (!clip || !soundTemplate) return nullptr;
    engine::GameObject* player = PoolManager::Instance().GetObject(soundTemplate, engine::Vec2{}, nullptr);
    SoundPlay* play = player ? player->GetComponent<SoundPlay>() : nullptr;
    if (!play) return nullptr;
    play->PlayFx(clip, kStartVolume, false);
    // This has to follow PlayFx, which is given the start volume: "攻击-弓箭" begins at 0.2 and is
    // then raised to 0.4. A player without an audio source skips this step.
    if (auto* source = play->mAudioPlayer.Get()) source->SetVolume(GetClipVolume(name));
    return play;
}

void SoundManager::Init() {
    using Core::Events::EventType;
    auto& bus = Core::Events::EventManager::Instance();
    // The connections are kept in members because a scoped connection ends its subscription when
    // it is destroyed; as locals they would stop listening when Init returns.
    m_onAdShowing = bus.AddListener<EventType::AdShowing>([] { AudioPlayManager::Mute(); });
    m_onAdClosed = bus.AddListener<EventType::AdClosed>([] { AudioPlayManager::Recover(); });
}

void SoundManager::OnAllManagerInit() {
    // Until this assignment soundTemplate is null, which is the state PlaySound tests for. If the
    // load fails it stays null and every later effect is silently skipped.
    soundTemplate = ResourceManager::Instance().Load<engine::Template>(kSoundTemplatePath);
}

void SoundManager::Update() {}
void SoundManager::Destroy() {
    // After this, adverts no longer mute or restore the music until Init subscribes again.
    m_onAdShowing.Disconnect();
    m_onAdClosed.Disconnect();
}
