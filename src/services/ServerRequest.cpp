/*
 * Sends GET requests to the game server and sorts each outcome into a ServerResponse kind. Fetch
 * settles the address, the time limit and the owning object before the first try, then loops until
 * a reply, a cancellation or the last failed try ends it. CommonMethod::ServerRequest awaits it
 * and reads the body only when the kind is Reply; the two log functions serve that reading stage.
 */
#include "services/ServerRequest.h"

#include <cmath>

#include "engine/net/Http.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/task/TaskScheduler.h"

namespace {

// The object whose task is sending: its destruction cancels the request.
engine::Ref<engine::Object> RunningTaskOwner() {
    engine::TaskEntry* entry = engine::TaskScheduler::Current();
    if (!entry) return {};
    // The component comes first, so a request ends with its component even when the game object
    // lives on.
    if (engine::Component* component = entry->ownerComponent.Get())
        return engine::Ref<engine::Object>::FromId(component->id());
    if (engine::GameObject* object = entry->owner.Get()) return engine::Ref<engine::Object>::FromId(object->id());
    return {};
}

}  // namespace

std::string ServerConnection::BaseUrl() {
    // Request paths such as "/api/version/check" bring their own leading slash, so every trailing
    // one is dropped here, several in a row included.
    std::string url = engine::Settings::GetString(engine::Settings::kServerUrl, kDefaultBaseUrl);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

float ServerConnection::TryTimeoutSeconds() {
    const double seconds = engine::Settings::GetDoubleIn(engine::Settings::kHttpTimeoutSeconds, kDefaultTimeoutSeconds,
                                                         0.0, engine::Settings::kMaxHttpTimeoutSeconds);
    // Zero, infinity and NaN fall back to 10 s, while 2.5 stays 2.5.
    return std::isfinite(seconds) && seconds > 0.0 ? static_cast<float>(seconds)
                                                    : static_cast<float>(kDefaultTimeoutSeconds);
}

engine::Task ServerConnection::Fetch(std::string path, std::shared_ptr<ServerResponse> out) {
    const std::string url = BaseUrl() + path;
    const float timeout = TryTimeoutSeconds();
    // Held as a Ref, not a pointer, because the object may be destroyed while this task waits for
    // a reply.
    const engine::Ref<engine::Object> owner = RunningTaskOwner();
    for (int attempt = 1;; ++attempt) {
        engine::Object* sender = owner.Get();
        // A null id means the request never had an owner and may go on; an id that no longer
        // resolves means the owner died between two tries.
        if (!owner.id().IsNull() && !sender) {
            out->kind = ServerResponse::Kind::Canceled;
            co_return;
        }
        auto request = engine::Http::Get(url, sender, {}, timeout);
        co_await request;
        const engine::HttpResponse& reply = request->response();
        // Tested before the network errors, so a cancelled request is neither tried again nor
        // logged.
        if (reply.error == engine::HttpError::Canceled) {
            out->kind = ServerResponse::Kind::Canceled;
            co_return;
        }
        if (reply.IsNetworkError()) {
            // Tries 1 and 2 loop at once, without a pause; the third falls through to the log.
            if (attempt < kMaxTries) continue;
            engine::Log::Error("server request " + engine::Http::WithoutQuery(path) + " failed after " + std::to_string(kMaxTries) +
                               " tries: " + engine::ToString(reply.error) +
                               (reply.errorMessage.empty() ? std::string() : " (" + reply.errorMessage + ")"));
            out->kind = ServerResponse::Kind::NetworkError;
            co_return;
        }
        if (reply.status != 200) {
            engine::Log::Error("server request " + engine::Http::WithoutQuery(path) + " failed: HTTP status " +
                               std::to_string(reply.status));
            out->kind = ServerResponse::Kind::HttpError;
            co_return;
        }
        out->kind = ServerResponse::Kind::Reply;
        out->body = reply.body;
        co_return;
    }
}

void ServerConnection::LogRefusal(int errCode, const std::string& errMsg) {
    engine::Log::Error("err_code:" + std::to_string(errCode) + ",err_msg:" + errMsg);
}

void ServerConnection::LogUnreadable(const std::string& path, const char* what) {
    engine::Log::Error("server request " + engine::Http::WithoutQuery(path) + ": unreadable reply: " + what);
}
