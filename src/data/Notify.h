// What the player's records and the features built on them tell the layers above, raised on
// the bus and forgotten: the achievements, the tips and the analytics each listen where they
// live, and a program without them simply has no listener.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "tables/Achieve.h"

namespace Notify {

// How a progress report says "one more" of a counting kind.
inline constexpr const char* kCountOne = "-1";

// Progress towards the achievements of a kind: a count (kCountOne for one) or a reached value.
// Every layer reports this way, the screens above the achievements too; their owner listens.
inline void Achievement(Achieve kind, const std::string& value) {
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::AchievementProgress>(kind, value);
}

// A floating tip with the message.
inline void Tip(const std::string& message) {
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::ShowTip>(message);
}

// An analytics event by its key's name ("levelProgress") and its properties.
inline void Analytics(const std::string& eventKey, const nlohmann::json& properties) {
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::TrackAnalytics>(eventKey, properties);
}

}  // namespace Notify
