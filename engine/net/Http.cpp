/*
 * Ties HTTP requests to the running application and to the objects that asked for them. A request
 * is sent through the client, kept in the pending list, and completed during Poll, where its
 * callback runs. Replies, cancellations and vanished owners converge on Finish, which settles a
 * request once and decides whether the callback may run. Requests are shared with callers and can
 * outlive the system, so the link back to it is cut when they finish or the system goes away.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {

std::chrono::milliseconds ToMillis(double seconds) {
    // Written as a negation so that NaN gives zero as well. Other values round to the nearest
    // millisecond: 2.5 becomes 2500, 0.0004 becomes 0.
    if (!(seconds > 0.0)) return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{static_cast<std::int64_t>(std::llround(seconds * 1000.0))};
}

}  // namespace

// ----- HttpRequest -----

void HttpRequest::Cancel() {
    if (isDone()) return;
    // While the system is linked, it must do the cancelling, since the client holds the ticket;
    // without it the request is settled on the spot.
    if (m_system) {
        m_system->CancelRequest(*this);
        return;
    }
    m_callback = nullptr;
    m_response = HttpResponse{};
    m_response.error = HttpError::Canceled;
    Complete();
}

// ----- Http -----

std::shared_ptr<HttpRequest> Http::Get(std::string url, const Object* owner, Callback callback, float timeoutSeconds) {
    HttpSystem* system = HttpSystem::Get();
    if (!system) {
        Log::Error("Http: no running application for a request");
        // The caller still gets a request object, already completed as canceled; the callback is
        // not run.
        auto request = std::make_shared<HttpRequest>();
        request->m_url = std::move(url);
        request->m_response.error = HttpError::Canceled;
        request->Complete();
        return request;
    }
    return system->Send(std::move(url), owner, std::move(callback), ToMillis(timeoutSeconds));
}

void Http::SetDefaultTimeout(float seconds) {
    if (HttpSystem* system = HttpSystem::Get()) system->SetDefaultTimeout(ToMillis(seconds));
}

float Http::DefaultTimeout() {
    HttpSystem* system = HttpSystem::Get();
    const auto timeout = system ? system->DefaultTimeout() : HttpClient::kFallbackTimeout;
    return static_cast<float>(timeout.count()) / 1000.0f;
}

// ----- HttpSystem -----

HttpSystem::HttpSystem() : m_client(std::make_unique<HttpClient>()) {
    const double seconds = Settings::GetDoubleIn(Settings::kHttpTimeoutSeconds, 0.0, 0.0, Settings::kMaxHttpTimeoutSeconds);
    m_client->SetDefaultTimeout(ToMillis(seconds));  // 0 or damaged: the client's fallback
}

HttpSystem::~HttpSystem() {
    for (auto& request : m_pending) {
        // Callers may still hold these requests. Cutting the link keeps a later Cancel from
        // reaching a destroyed system, and dropping the callback keeps it from running during
        // shutdown.
        request->m_callback = nullptr;
        request->m_system = nullptr;
    }
    m_client->Shutdown();
}

HttpSystem* HttpSystem::Get() {
    Application* app = Application::Current();
    // Creates the system on first use, so null means that no application is running.
    return app ? &app->GetOrAddSystem<HttpSystem>() : nullptr;
}

void HttpSystem::SetTransport(std::unique_ptr<IHttpTransport> transport) {
    // Read before the old client is replaced, so the configured default carries over to the new
    // one.
    const auto timeout = m_client->DefaultTimeout();
    // Cancelled through the old client, which issued their tickets. The finished entries stay in
    // the list until the next Poll removes them.
    for (auto pending = m_pending; auto& request : pending) CancelRequest(*request);
    m_client->Shutdown();
    m_client = std::make_unique<HttpClient>(std::move(transport));
    m_client->SetDefaultTimeout(timeout);
}

std::shared_ptr<HttpRequest> HttpSystem::Send(std::string url, const Object* owner, Http::Callback callback,
                                              std::chrono::milliseconds timeout) {
    auto request = std::make_shared<HttpRequest>();
    request->m_url = url;
    // Recorded separately because an empty owner reference alone could not tell "never had an
    // owner" from "the owner is gone".
    request->m_owned = owner != nullptr;
    if (owner) request->m_owner = Ref<Object>::FromId(owner->id());
    request->m_callback = std::move(callback);
    request->m_system = this;
    if (owner && owner->IsDestroyed()) {
        // Nobody is left to hear the answer.
        request->m_callback = nullptr;
        request->m_system = nullptr;
        request->m_response.error = HttpError::Canceled;
        request->Complete();
        return request;
    }
    // A weak reference, so the client's stored completion does not keep the request alive; the
    // pending list does that until it is done.
    std::weak_ptr<HttpRequest> weak = request;
    // The completion runs inside this system's Poll, so `this` outlives it.
    request->m_ticket = m_client->Send(std::move(url), timeout, [this, weak](HttpResponse&& response) {
        if (auto r = weak.lock()) Finish(*r, std::move(response), true);
    });
    m_pending.push_back(request);
    return request;
}

void HttpSystem::Poll() {
    // Copies: a callback may send new requests or cancel others.
    for (auto pending = m_pending; auto& request : pending) {
        // Runs before the dispatch, so requests whose owner has gone are cancelled rather than
        // answered.
        if (request->m_owned && !request->isDone() && !request->m_owner.Get()) CancelRequest(*request);
    }
    m_client->DispatchCompleted();
    std::erase_if(m_pending, [](const std::shared_ptr<HttpRequest>& r) { return r->isDone(); });
}

void HttpSystem::CancelRequest(HttpRequest& request) {
    if (request.isDone()) return;
    // The ticket is used before Finish clears it. The false below means that cancelling never runs
    // the callback.
    m_client->Cancel(request.m_ticket);
    HttpResponse canceled;
    canceled.error = HttpError::Canceled;
    Finish(request, std::move(canceled), false);
}

void HttpSystem::Finish(HttpRequest& request, HttpResponse&& response, bool runCallback) {
    if (request.isDone()) return;
    // Checked again here because a callback run earlier in the same dispatch may have destroyed
    // this owner; the reply is then replaced by a canceled one.
    if (request.m_owned && !request.m_owner.Get()) {
        runCallback = false;
        response = HttpResponse{};
        response.error = HttpError::Canceled;
    }
    request.m_response = std::move(response);
    // Moved to a local so the request no longer holds what the callback captured, which could
    // include the request itself.
    auto callback = std::move(request.m_callback);
    request.m_callback = nullptr;
    request.m_ticket.reset();
    request.m_system = nullptr;
    if (runCallback && callback) {
        // An exception is logged and goes no further, so Complete below still runs and the
        // remaining replies are still delivered. The query is left out of the log text.
        try {
            callback(request.m_response);
        } catch (const std::exception& e) {
            Log::Exception(e, "HTTP reply to " + Http::WithoutQuery(request.m_url));
        } catch (...) {
            Log::Exception("unknown exception", "HTTP reply to " + Http::WithoutQuery(request.m_url));
        }
    }
    request.Complete();
}

}  // namespace engine
