// The simulated rewarded-video advert service: loads take a moment, a shown advert covers the
// screen with a countdown and a close button, and only an advert watched to its end grants its
// reward. The setting "ad_provider" picks how it behaves:
//   "simulate" (default)  as above;
//   "grant"               loads at once, and every advert shown grants and closes by itself;
//   "never"               loads never finish;
//   "fail"                every load fails.
// "ad_load_seconds" (default 0.5) and "ad_length_seconds" (default 5) set the two waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Settings.h"
#include "services/AdType.h"

class AdvertOverlay;

enum class RewardVideoMode { Simulate, AlwaysGrant, NeverLoad, Fail };

// Lives on its own persistent object, made on first use. Its callbacks run on the main thread
// inside the frame loop (its Update, or the overlay's close button).
class RewardVideoService : public engine::Component {
public:
    static constexpr const char* kModeSetting = engine::Settings::kAdProvider;
    static constexpr const char* kLoadSecondsSetting = engine::Settings::kAdLoadSeconds;
    static constexpr const char* kLengthSecondsSetting = engine::Settings::kAdLengthSeconds;
    static constexpr double kDefaultLoadSeconds = 0.5;
    static constexpr double kDefaultLengthSeconds = 5.0;

    // The service of the running engine, made on first use; nullptr without an engine.
    static RewardVideoService* Get();
    static RewardVideoMode Mode();

    // Starts loading an advert for the placement of `use`: `onLoaded` or `onFailed` runs in a
    // later frame (or never, in "never" mode).
    void Load(AdType use, std::function<void()> onLoaded, std::function<void()> onFailed);
    // Shows an advert: `onRewarded` runs when it has played to its end, `onClosed` when the
    // player closes it (after `onRewarded`, if that came).
    void Show(AdType use, std::function<void()> onRewarded, std::function<void()> onClosed);

    // The overlay of the advert being shown, or nullptr.
    AdvertOverlay* overlay() const;
    std::size_t pendingLoads() const { return m_loads.size(); }

protected:
    void Update() override;

private:
    struct PendingLoad {
        double readyAt = 0.0;
        bool fails = false;
        std::function<void()> onLoaded;
        std::function<void()> onFailed;
    };
    struct PendingGrant {
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    double m_elapsed = 0.0;  // unscaled seconds since the service started
    std::vector<PendingLoad> m_loads;
    std::vector<PendingGrant> m_grants;
    engine::Ref<AdvertOverlay> m_overlay;
};
