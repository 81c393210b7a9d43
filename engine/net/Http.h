// Http: asynchronous GET requests for game code, answered on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTypes.h"
#include "engine/object/Ref.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

class HttpSystem;

// One request. Done once a reply or a failure has arrived, or when it was cancelled; read
// response() then. Awaitable in tasks:
//
//   auto request = Http::Get(url, this);
//   co_await request;
//   if (request->response().IsNetworkError()) ...
class HttpRequest final : public AsyncOperation {
public:
    const std::string& url() const { return m_url; }
    // Valid once isDone(). A cancelled request reads as a network error of kind Canceled.
    const HttpResponse& response() const { return m_response; }
    bool isCanceled() const { return m_response.error == HttpError::Canceled; }

    // Stops waiting: the callback is dropped, the request is aborted and completes now as
    // Canceled. Does nothing once done.
    void Cancel();

private:
    friend class Http;
    friend class HttpSystem;

    std::string m_url;
    Ref<Object> m_owner;
    bool m_owned = false;
    std::function<void(const HttpResponse&)> m_callback;
    HttpClient::Ticket m_ticket;
    HttpResponse m_response;
    HttpSystem* m_system = nullptr;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Sends a GET of `url` (absolute http:// address with its query, already encoded).
    // `callback` runs on the main thread, in the tasks phase, with the reply or the failure.
    // When `owner` (a game object or component) is destroyed first, the request is cancelled
    // and nothing runs. A non-positive time-out takes the default.
    static std::shared_ptr<HttpRequest> Get(std::string url, const Object* owner, Callback callback = {},
                                            float timeoutSeconds = 0.0f);

    // Time-out of one try, for requests that do not give their own. Starts from the setting
    // "http_timeout_seconds" (10 seconds when unset).
    // The URL without its query: what the log may show of a request (a query can carry a
    // player's id or a score report).
    static std::string WithoutQuery(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }
    static void SetDefaultTimeout(float seconds);
    static float DefaultTimeout();
};

// Duties: own the worker threads of the running application; each frame cancel requests
// whose owner is gone, then hand finished replies to their callbacks and complete them.
// Torn down with the application: requests still out are cancelled and the workers joined.
class HttpSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::Tasks};

    HttpSystem();
    ~HttpSystem() override;

    const char* Name() const override { return "http"; }
    void OnFrame(FramePhase phase) override { Poll(); }
    bool HasWorkUnderWay() const override { return !m_pending.empty(); }

    static HttpSystem* Get();

    // Replaces the transport (tests); requests already out are cancelled.
    void SetTransport(std::unique_ptr<IHttpTransport> transport);
    HttpClient& client() { return *m_client; }
    void SetDefaultTimeout(std::chrono::milliseconds timeout) { m_client->SetDefaultTimeout(timeout); }
    std::chrono::milliseconds DefaultTimeout() const { return m_client->DefaultTimeout(); }

    std::shared_ptr<HttpRequest> Send(std::string url, const Object* owner, Http::Callback callback,
                                      std::chrono::milliseconds timeout);
    // Cancels orphaned requests and completes the finished ones (the tasks phase calls it).
    void Poll();
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    friend class HttpRequest;
    void Finish(HttpRequest& request, HttpResponse&& response, bool runCallback);
    void CancelRequest(HttpRequest& request);

    std::unique_ptr<HttpClient> m_client;
    std::vector<std::shared_ptr<HttpRequest>> m_pending;
};

}  // namespace engine
