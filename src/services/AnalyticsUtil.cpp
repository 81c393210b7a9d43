/*
 * Turns an event into one JSON line and delivers it twice: appended to the local file, then sent
 * to the collector as a query value. A refused append does not hold back the send. Each delivery
 * has its own flag that reduces a run of failures to a single warning; a success clears the flag,
 * so the next failure is reported again.
 */
#include "services/AnalyticsUtil.h"


#include "engine/crypto/Utf8.h"
#include "engine/net/Http.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RegularFile.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"

namespace {

// One warning per run of failures, not one per event.
bool g_collectorFailing = false;
bool g_fileRefusing = false;

void SendToCollector(const std::string& line) {
    std::string url = engine::Settings::GetString(engine::Settings::kAnalyticsUrl, "");
    if (url.empty() || !engine::Application::Current()) return;
    // An address that already has a query, such as "host/a?k=1", is continued with "&event="; a
    // plain "host/a" gets "?event=".
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += "event=" + engine::Utf8::PercentEncode(line);
    // A canceled request neither warns nor sets the flag, so it does not use up the one warning
    // meant for a real failure.
    engine::Http::Get(std::move(url), nullptr, [](const engine::HttpResponse& reply) {
        if (reply.IsSuccess()) {
            g_collectorFailing = false;
        } else if (!g_collectorFailing && reply.error != engine::HttpError::Canceled) {
            g_collectorFailing = true;
            engine::Log::Warning(std::string("analytics: the collector did not take an event: ") +
                                 (reply.IsNetworkError() ? engine::ToString(reply.error)
                                                         : "HTTP status " + std::to_string(reply.status)));
        }
    });
}

}  // namespace

void AnalyticsUtil::ResetWarnings() {
    g_collectorFailing = false;
    g_fileRefusing = false;
}

const char* ToString(EventKey key) {
    switch (key) {
        case EventKey::levelProgress: return "levelProgress";
        case EventKey::skillChoose: return "skillChoose";
        case EventKey::advertise: return "advertise";
        case EventKey::techniqueUpgrade: return "techniqueUpgrade";
        case EventKey::workshop: return "workshop";
        case EventKey::archive: return "archive";
        case EventKey::combine: return "combine";
        case EventKey::startEndless: return "startEndless";
        case EventKey::unitUpgrade: return "unitUpgrade";
        case EventKey::unlockPicture: return "unlockPicture";
    }
    return "unknown";
}

std::filesystem::path AnalyticsUtil::FilePath() {
    const engine::Application* app = engine::Application::Current();
    if (!app || app->dataDir().empty()) return {};
    return app->dataDir() / kFileName;
}

void AnalyticsUtil::Track(EventKey key, const nlohmann::json& properties) { Track(std::string_view(ToString(key)), properties); }

void AnalyticsUtil::Track(std::string_view keyName, const nlohmann::json& properties) {
    try {
        nlohmann::json event;
        event["event"] = "#" + std::string(keyName);
        event["time"] = engine::Time::unixMillis();
        // Properties that are not an object, such as null or an array, become an empty object, so
        // the member keeps one shape.
        event["properties"] = properties.is_object() ? properties : nlohmann::json::object();
        // Indent -1 keeps the event on a single line, which the one-event-per-line file depends
        // on. Invalid UTF-8 is replaced; the default handler would throw and the event would be
        // lost.
        const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

        if (const auto path = FilePath(); !path.empty()) {
            // A folder that cannot be created is not reported here: the append below then fails
            // and supplies the reason.
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            std::string problem;
            if (engine::AppendToRegularFile(path, line + '\n', problem, kMaxFileBytes)) {
                g_fileRefusing = false;
            } else if (!g_fileRefusing) {
                g_fileRefusing = true;
                engine::Log::Warning("analytics: " + path.string() + " " + problem + "; events are not written to it");
            }
        }
        SendToCollector(line);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "AnalyticsUtil::Track");
    }
}
