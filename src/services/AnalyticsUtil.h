// The analytics event sender: events named "#" + key with named properties, appended as JSON
// lines to "analytics.jsonl" in the data folder, and sent to the collector at the setting
// "analytics_url" when it is set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The game's analytics events; the event sent is "#" followed by the name.
enum class EventKey {
    levelProgress,
    skillChoose,
    advertise,
    techniqueUpgrade,
    workshop,
    archive,
    combine,
    startEndless,
    unitUpgrade,
    unlockPicture,
};

const char* ToString(EventKey key);

class AnalyticsUtil {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Events stop being appended when the file would pass this (the collector still gets them).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Records the event; never throws and never waits on the network (the collector gets a
    // GET with the line in its "event" query value, answered on a worker thread). Properties
    // are a JSON object of "#name": value, as in {{"#level", 1005}}.
    static void Track(EventKey key, const nlohmann::json& properties = nlohmann::json::object());
    // The same by key name, for senders that know the name only ("unlockPicture").
    static void Track(std::string_view keyName, const nlohmann::json& properties);
    // A new run warns again of the first failure of the collector or the file.
    static void ResetWarnings();


    // The file the events go to: "analytics.jsonl" in the running application's data folder
    // (nothing is written while it has none).
    static std::filesystem::path FilePath();
};
