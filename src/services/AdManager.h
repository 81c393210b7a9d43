// The rewarded-video advert manager: panels load the advert of their use, set the reward
// callback and show; a held advert ticket is spent in place of the advert.
#pragma once

#include <cstdint>
#include <functional>

#include "core/TSingleton.h"
#include "services/AdType.h"

// Use (main thread only):
//   AdManager::Instance().LoadRewardVideo(AdType::Revive);            // when the panel opens
//   AdManager::Instance().rewardCallback = [self = Ref(this)] { ... };  // the panel's reward
//   AdManager::Instance().ShowRewardVideo();
//   AdManager::Instance().ClearCallbacks();                            // when the panel closes
// The reward callback runs at most once: after an advert watched to its end closes, or at
// once when a ticket is spent. It is dropped after every close, rewarded or not.
// Warning: the callback can outlive the panel that set it; hold a Ref, never a raw `this`.
class AdManager : public TSingleton<AdManager> {
    friend class TSingleton<AdManager>;

public:
    // Run when the current advert's reward is earned, or when a ticket is spent.
    std::function<void()> rewardCallback;

    // Makes `type` the current use, drops the advert loaded before (and a load under way)
    // and starts loading one for it; it is ready a moment later.
    void LoadRewardVideo(AdType type);
    // With a ticket: spends it and runs the reward at once. With a loaded advert: mutes the
    // music and shows it. Otherwise: loads one for the current use and shows it once loaded
    // (logged as "请先加载广告").
    void ShowRewardVideo();
    // Drops the reward callback, the pending show-once-loaded and the loaded advert.
    void ClearCallbacks();

    AdType currentType() const { return m_type; }
    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_loadId != 0; }
    bool isShowing() const { return m_showing; }
    bool hasPendingShow() const { return static_cast<bool>(m_showWhenLoaded); }

private:
    AdManager();

    void StartLoading();
    void OnLoaded(std::uint64_t loadId);
    void OnLoadFailed(std::uint64_t loadId);
    void Play();
    void OnClosed(std::uint64_t showId);
    // Takes the reward callback and runs it; an exception is logged, never passed to the
    // advert service.
    void RunReward();

    AdType m_type = AdType::SelectAll;
    bool m_loaded = false;
    std::uint64_t m_loadId = 0;  // the load under way, 0 for none
    std::function<void()> m_showWhenLoaded;
    bool m_showing = false;
    bool m_rewarded = false;
    std::uint64_t m_showId = 0;
};
