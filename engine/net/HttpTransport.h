// The HTTP transport behind the engine's requests: one blocking GET, run on a worker thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpTypes.h"

namespace engine {

// Shared between the main thread, which cancels, and the worker that runs the request.
class HttpCancelToken {
public:
    bool IsCanceled() const { return m_canceled.load(std::memory_order_acquire); }
    // Marks the request cancelled and aborts it if the transport is blocked in it.
    void Cancel();
    // The transport installs an abort action while it is blocked on the network and
    // clears it (nullptr) before it returns. Runs at once if already cancelled.
    void SetAbort(std::function<void()> abort);

private:
    std::atomic<bool> m_canceled{false};
    std::mutex m_mutex;
    std::function<void()> m_abort;
};

struct HttpTransportRequest {
    std::string url;                     // absolute http:// or https:// address with path and query
    std::chrono::milliseconds timeout;   // for connecting, and for the whole reply after that
};

// Duties: perform one GET, blocking; never throw; honour the time-out and the cancel token;
// safe to call from several worker threads at once.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual HttpResponse Get(const HttpTransportRequest& request, HttpCancelToken& cancel) = 0;
};

// The real transport, on cpp-httplib.
std::unique_ptr<IHttpTransport> MakeHttpLibTransport();

// The longest "user@host:port" taken: a 253-character host name, a port, a short user part.
inline constexpr std::size_t kMaxHttpAuthorityLength = 300;

// Splits "http://host:port/path?q" into "http://host:port" and "/path?q".
// Returns false when the address is not http or https, has no host or a host longer than
// kMaxHttpAuthorityLength.
bool SplitHttpUrl(const std::string& url, std::string& schemeHostPort, std::string& pathAndQuery);

}  // namespace engine
