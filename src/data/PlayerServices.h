// What the player data and progress records need of the UI and of analytics, reached through
// hooks so that those records build and run without the screens; the tips manager installs
// ShowTip when it starts. Unset hooks do nothing.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

struct PlayerServices {
    // TipsManager.ShowTip: a floating tip with the message.
    static inline std::function<void(const std::string& message)> ShowTip;
    // Analytics by the event key's name ("levelProgress") and its properties; unset, nothing
    // is sent. Code that can name an EventKey calls AnalyticsUtil::Track directly.
    static inline std::function<void(const std::string& eventKey, const nlohmann::json& properties)> Track;

    static void Tip(const std::string& message) {
        if (ShowTip) ShowTip(message);
    }
    static void Analytics(const std::string& eventKey, const nlohmann::json& properties) {
        if (Track) Track(eventKey, properties);
    }
};
