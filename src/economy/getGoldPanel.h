// getGoldPanel: the gold panel (coins for adverts). For now only its class-wide question,
// whether the panel still has an advert to offer today.
#pragma once

class getGoldPanel {
public:
    static constexpr const char* kCountKey = "getGoldPanelAd";
    static constexpr const char* kTimerName = "getGoldPanelAd_time_data";

    // True while fewer than 10 adverts were counted; otherwise only once the day's timer is
    // absent or has run out, which starts a new count (stored as 0).
    static bool isok();
};
