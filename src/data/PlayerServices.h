// What the player data and progress records need of the UI and of analytics, reached through
// hooks so that those records build and run without the screens; the tips manager and the
// analytics sender install them when they start. Unset hooks do nothing.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

struct PlayerServices {
    // TipsManager.ShowTip: a floating tip with the message.
    static inline std::function<void(const std::string& message)> ShowTip;
    // AnalyticsUtil.Track: the event key's name ("unlockPicture") and its properties.
    static inline std::function<void(const std::string& eventKey, const nlohmann::json& properties)> Track;

    static void Tip(const std::string& message) {
        if (ShowTip) ShowTip(message);
    }
    static void Analytics(const std::string& eventKey, const nlohmann::json& properties) {
        if (Track) Track(eventKey, properties);
    }
};
