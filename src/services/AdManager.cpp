/*
 * Carries one rewarded advert at a time from loading through showing to its reward, and spends a
 * ticket instead when the player has one. Each load and show gets a number, and an answer from the
 * service counts only if its number is still the current one. A show asked for too early is kept
 * and retried when the load arrives. The reward is only marked during the video and paid when it
 * closes, after which the callbacks are dropped.
 */
#include "services/AdManager.h"

#include <exception>
#include <string>

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "services/AnalyticsUtil.h"
#include "services/RewardVideoService.h"

namespace {

// Starts at 1 because 0 in m_loadId means no load is under way.
std::uint64_t g_nextId = 1;

void TrackAdvert(AdType type, const char* what) {
    AnalyticsUtil::Track(EventKey::advertise, {{"#adtype", ToString(type)}, {"#type", what}});
}

}  // namespace

AdManager::AdManager() = default;

void AdManager::LoadRewardVideo(AdType type) {
    m_type = type;
    m_loaded = false;
    StartLoading();
}

void AdManager::StartLoading() {
    const std::uint64_t id = g_nextId++;
    // Set before Load is called, so an answer that comes back immediately already matches.
    m_loadId = id;  // a load still under way for the previous use is dropped when it arrives
    RewardVideoService* service = RewardVideoService::Get();
    if (!service) {
        OnLoadFailed(id);
        return;
    }
    service->Load(
        m_type,
        [id] {
            // The callback holds just the number and looks the manager up again, since it may
            // arrive after the manager is gone.
            if (HasInstance()) Instance().OnLoaded(id);
        },
        [id] {
            if (HasInstance()) Instance().OnLoadFailed(id);
        });
}

void AdManager::OnLoaded(std::uint64_t loadId) {
    // If load 5 was replaced by load 6, the late answer for 5 ends here and 6 stays pending.
    if (loadId != m_loadId) return;
    m_loadId = 0;
    m_loaded = true;
    if (m_showWhenLoaded) {
        // Moved out first, because the retried show may store a new waiting function while this
        // one runs.
        auto show = std::move(m_showWhenLoaded);
        m_showWhenLoaded = nullptr;
        show();
    }
}

void AdManager::OnLoadFailed(std::uint64_t loadId) {
    if (loadId != m_loadId) return;
    m_loadId = 0;
    m_loaded = false;
    // A show waiting for this load is dropped too: a later load must not pop up an advert
    // the player asked for long ago.
    m_showWhenLoaded = nullptr;
    engine::Log::Warning(std::string("广告加载失败: ") + ToString(m_type));
}

void AdManager::ShowRewardVideo() {
    if (m_showing) return;  // one advert at a time
    if (PlayerData::Instance().UseAdCard()) {
        TrackAdvert(m_type, "使用广告券");
        RunReward();
        return;
    }
    if (m_loaded) {
        TrackAdvert(m_type, "点击");
        Play();
        return;
    }
    engine::Log::Info("请先加载广告");
    // The retry starts from the top, so a ticket gained meanwhile is spent before the loaded
    // advert.
    m_showWhenLoaded = [] { AdManager::Instance().ShowRewardVideo(); };
    // A load already under way is left to finish; starting another would discard its result.
    if (m_loadId == 0) StartLoading();
}

void AdManager::Play() {
    RewardVideoService* service = RewardVideoService::Get();
    m_loaded = false;  // a loaded advert is shown once
    if (!service) return;
    const std::uint64_t id = g_nextId++;
    m_showId = id;
    m_showing = true;
    m_rewarded = false;
    // The music goes silent just before the video and comes back when it closes.
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::AdShowing>();
    service->Show(
        m_type,
        [id] {
            if (HasInstance() && Instance().m_showId == id) Instance().m_rewarded = true;
        },
        [id] {
            if (HasInstance()) Instance().OnClosed(id);
        });
}

void AdManager::OnClosed(std::uint64_t showId) {
    if (!m_showing || showId != m_showId) return;
    m_showing = false;
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::AdClosed>();
    if (m_rewarded) {
        m_rewarded = false;
        TrackAdvert(m_type, "看完");
        Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::AdRewarded>();
        RunReward();
    }
    ClearCallbacks();
}

void AdManager::ClearCallbacks() {
    rewardCallback = nullptr;
    m_showWhenLoaded = nullptr;
    m_loaded = false;
}

void AdManager::RunReward() {
    // Taken out before the call, so it cannot run twice and may itself assign a new
    // rewardCallback.
    auto reward = std::move(rewardCallback);
    rewardCallback = nullptr;
    if (!reward) return;
    try {
        reward();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "advert reward");
    } catch (...) {
        engine::Log::Exception("unknown exception", "advert reward");
    }
}
