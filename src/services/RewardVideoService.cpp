/*
 * Simulates rewarded adverts with queues of callbacks that the frame loop works off. Load queues
 * an entry with a due time, and Update advances the elapsed time and runs what has come due. Show
 * either queues an instant grant or hands both callbacks to an overlay. The mode is read at each
 * Load and Show, so an entry already queued keeps the outcome chosen when it was made.
 */
#include "services/RewardVideoService.h"

#include <cmath>
#include <string>

#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "services/AdvertOverlay.h"

namespace {

engine::Ref<RewardVideoService> g_service;

// NaN, infinite and negative settings give way to the fallback, while zero is accepted as no wait.
// A NaN due time would never compare as reached, and its load would stay queued.
double SecondsSetting(const char* key, double fallback) {
    const double value = engine::Settings::GetDouble(key, fallback);
    return std::isfinite(value) && value >= 0.0 ? value : fallback;
}

}  // namespace

RewardVideoService* RewardVideoService::Get() {
    if (RewardVideoService* live = g_service.Get()) return live;
    if (!engine::Application::Current()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("RewardVideoService");
    engine::DontDestroyOnLoad(object);
    auto* service = object->AddComponent<RewardVideoService>();
    g_service = engine::Ref<RewardVideoService>(service);
    return service;
}

AdvertOverlay* RewardVideoService::overlay() const { return m_overlay.Get(); }

RewardVideoMode RewardVideoService::Mode() {
    const std::string mode = engine::Settings::GetString(kModeSetting, "simulate");
    if (mode == "grant") return RewardVideoMode::AlwaysGrant;
    if (mode == "never") return RewardVideoMode::NeverLoad;
    if (mode == "fail") return RewardVideoMode::Fail;
    if (mode != "simulate") engine::Log::Warning("RewardVideoService: unknown ad_provider \"" + mode.substr(0, 64) +
                                                (mode.size() > 64 ? "...\"" : "\"") + "; simulating");
    return RewardVideoMode::Simulate;
}

void RewardVideoService::Load(AdType use, std::function<void()> onLoaded, std::function<void()> onFailed) {
    const RewardVideoMode mode = Mode();
    // Neither callback is kept in this mode, so a caller must not depend on getting an answer.
    if (mode == RewardVideoMode::NeverLoad) return;
    PendingLoad load;
    // With 10.0 s elapsed and a 0.5 s wait the load comes due in the first Update that reaches
    // 10.5; with no wait, in the next Update.
    load.readyAt = m_elapsed + (mode == RewardVideoMode::AlwaysGrant
                                    ? 0.0
                                    : SecondsSetting(kLoadSecondsSetting, kDefaultLoadSeconds));
    load.fails = mode == RewardVideoMode::Fail;
    load.onLoaded = std::move(onLoaded);
    load.onFailed = std::move(onFailed);
    m_loads.push_back(std::move(load));
}

void RewardVideoService::Show(AdType use, std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (Mode() == RewardVideoMode::AlwaysGrant) {
        m_grants.push_back(PendingGrant{std::move(onRewarded), std::move(onClosed)});
        return;
    }
    // One overlay is tracked at a time, so an advert still open is closed, and its close reported,
    // before the new one replaces it.
    if (AdvertOverlay* open = m_overlay.Get()) open->Close();
    m_overlay = engine::Ref<AdvertOverlay>(AdvertOverlay::Open(ToString(use), SecondsSetting(kLengthSecondsSetting, kDefaultLengthSeconds),
                                                               std::move(onRewarded), std::move(onClosed)));
}

void RewardVideoService::Update() {
    m_elapsed += engine::Time::unscaledDeltaTime();
    // Walk a snapshot: a callback may start another load or show.
    if (!m_loads.empty()) {
        std::vector<PendingLoad> due;
        for (auto it = m_loads.begin(); it != m_loads.end();) {
            if (it->readyAt <= m_elapsed) {
                due.push_back(std::move(*it));
                it = m_loads.erase(it);
            } else {
                ++it;
            }
        }
        // Due entries have already left m_loads, so a Load made from a callback here waits for the
        // next Update even with a zero wait.
        for (auto& load : due) {
            auto& call = load.fails ? load.onFailed : load.onLoaded;
            if (call) call();
        }
    }
    // Grants run after loads, so a Show called from a load's callback in grant mode is answered in
    // this same Update.
    if (!m_grants.empty()) {
        // Shows made from these callbacks go into the emptied m_grants and run in the next Update,
        // so an advert that asks for another cannot loop within one frame.
        auto grants = std::move(m_grants);
        m_grants.clear();
        for (auto& grant : grants) {
            if (grant.onRewarded) grant.onRewarded();
            if (grant.onClosed) grant.onClosed();
        }
    }
}
