#include "engine/net/HttpTransport.h"

#include <httplib.h>

#include <csignal>
#include <mutex>

namespace engine {

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidUrl: return "invalid url";
        case HttpError::ConnectionFailed: return "connection failed";
        case HttpError::Timeout: return "timed out";
        case HttpError::Network: return "network error";
        case HttpError::Canceled: return "canceled";
    }
    return "?";
}

void HttpCancelToken::Cancel() {
    m_canceled.store(true, std::memory_order_release);
    std::lock_guard lock(m_mutex);
    if (m_abort) m_abort();
}

void HttpCancelToken::SetAbort(std::function<void()> abort) {
    std::lock_guard lock(m_mutex);
    m_abort = std::move(abort);
    if (m_abort && IsCanceled()) m_abort();
}

bool SplitHttpUrl(const std::string& url, std::string& schemeHostPort, std::string& pathAndQuery) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const auto hostStart = schemeEnd + 3;
    auto pathStart = url.find_first_of("/?", hostStart);
    if (pathStart == std::string::npos) pathStart = url.size();
    if (pathStart == hostStart) return false;
    // The HTTP library takes the address apart with a recursive pattern: a host of thousands
    // of characters overflows the worker's stack. No real host is longer than DNS allows.
    if (pathStart - hostStart > kMaxHttpAuthorityLength) return false;
    schemeHostPort = url.substr(0, pathStart);
    pathAndQuery = url.substr(pathStart);
    if (pathAndQuery.empty() || pathAndQuery.front() != '/') pathAndQuery.insert(0, "/");
    return true;
}

namespace {

class HttpLibTransport final : public IHttpTransport {
public:
    HttpLibTransport() {
        // httplib's compiled library sends without MSG_NOSIGNAL: a server that drops the
        // connection while a request is being written (stopping, overloaded) would end the
        // whole game with SIGPIPE. Ignored, the write fails and the request reports it.
        static std::once_flag ignored;
        std::call_once(ignored, [] { std::signal(SIGPIPE, SIG_IGN); });
    }

    HttpResponse Get(const HttpTransportRequest& request, HttpCancelToken& cancel) override {
        HttpResponse response;
        std::string base, path;
        if (!SplitHttpUrl(request.url, base, path)) {
            response.error = HttpError::InvalidUrl;
            response.errorMessage = "not an http address";
            return response;
        }
        if (cancel.IsCanceled()) {
            response.error = HttpError::Canceled;
            return response;
        }

        httplib::Client client(base);
        if (!client.is_valid()) {
            response.error = HttpError::InvalidUrl;
            response.errorMessage = "unsupported address";
            return response;
        }
        const auto timeout = request.timeout;
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        client.set_keep_alive(false);

        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + timeout;
        // The read time-out restarts with every packet; the progress check caps the whole
        // reply so that a server trickling bytes cannot hold a try past its time-out.
        bool pastDeadline = false;
        auto progress = [&](uint64_t, uint64_t) {
            if (cancel.IsCanceled()) return false;
            if (std::chrono::steady_clock::now() > deadline) {
                pastDeadline = true;
                return false;
            }
            return true;
        };

        cancel.SetAbort([&client] { client.stop(); });
        auto result = client.Get(path, progress);
        cancel.SetAbort(nullptr);

        if (cancel.IsCanceled()) {
            response.error = HttpError::Canceled;
            return response;
        }
        if (result) {
            response.status = result->status;
            response.body = std::move(result->body);
            return response;
        }

        const auto err = result.error();
        response.errorMessage = httplib::to_string(err);
        const bool waitedOut = std::chrono::steady_clock::now() - start >= timeout;
        switch (err) {
            case httplib::Error::ConnectionTimeout: response.error = HttpError::Timeout; break;
            case httplib::Error::Connection:
                response.error = waitedOut ? HttpError::Timeout : HttpError::ConnectionFailed;
                break;
            case httplib::Error::Read:
            case httplib::Error::Write:
            case httplib::Error::Canceled:
                response.error = (waitedOut || pastDeadline) ? HttpError::Timeout : HttpError::Network;
                break;
            default: response.error = HttpError::Network; break;
        }
        return response;
    }
};

}  // namespace

std::unique_ptr<IHttpTransport> MakeHttpLibTransport() { return std::make_unique<HttpLibTransport>(); }

}  // namespace engine
