// Sound effects: plays a clip by name once on a pooled player object, at the clip's own
// volume, unless effects are switched off.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

namespace engine {
class Template;
}
class SoundPlay;

// A manager of the registry; takes part in the passes Init, OnAllManagerInit, Update, Destroy.
//   SoundManager::Instance().PlaySound("button");
// Clips are "Sound/<name>"; a name without a clip plays nothing. Each effect gets its own
// pooled player, so any number sound at once; a player goes back to the pool when its clip
// has ended.
class SoundManager : public TSingleton<SoundManager>,
                     public IManager,
                     public IInit,
                     public IUpdate,
                     public IDestroy,
                     public IOnAllManagerInit {
    friend class TSingleton<SoundManager>;

public:
    static constexpr const char* kSoundTemplatePath = "prefab/SoundPrefab";

    // The player that plays it, or nullptr (effects off, no clip, players not loaded yet).
    SoundPlay* PlaySound(const std::string& name);
    // 0.2 for "攻击-合成首发", 0.4 for "攻击-弓箭", 1 for every other name.
    static float GetClipVolume(std::string_view name);
    // Stored at once under "SoundSetting" (1 or 0); effects already sounding play on.
    void SetSoundClose(bool close);
    bool IsSoundClose() const { return soundClose; }

    // Mutes the music while an advert plays (AdShowing to AdClosed).
    void Init() override;
    // Loads the player template: effects requested before this pass play nothing.
    void OnAllManagerInit() override;
    void Update() override;
    void Destroy() override;

private:
    SoundManager();

    std::shared_ptr<const engine::Template> soundTemplate;
    bool soundClose = false;
    Core::Events::ScopedConnection m_onAdShowing;
    Core::Events::ScopedConnection m_onAdClosed;
};
