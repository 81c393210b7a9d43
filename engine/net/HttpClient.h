// HTTP GETs on worker threads whose replies are handed back on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// Duties: run each queued GET on one of a few worker threads; hold finished replies until
// the main thread collects them with DispatchCompleted; drop the completion of anything
// cancelled before it was collected; cancel and join everything on Shutdown.
// Thread rule: Send, Cancel, DispatchCompleted and Shutdown are called on the main thread.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse&&)>;

    class Job;
    using Ticket = std::shared_ptr<Job>;

    explicit HttpClient(std::unique_ptr<IHttpTransport> transport = nullptr, std::size_t maxWorkers = 4);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET of `url`. `done` runs later inside DispatchCompleted, on the main thread,
    // unless the ticket is cancelled first. A non-positive time-out means the default.
    Ticket Send(std::string url, std::chrono::milliseconds timeout, Completion done);
    // Drops the completion at once and aborts the request if it is on the network.
    void Cancel(const Ticket& ticket);
    // Runs the completions of the requests that finished since the last call, in the order
    // they finished. Returns how many ran.
    std::size_t DispatchCompleted();
    // Requests queued, on the network, or finished and not yet dispatched.
    std::size_t Pending() const;
    // Cancels everything and joins the workers. Later Sends are cancelled at once.
    void Shutdown();

    void SetDefaultTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds DefaultTimeout() const;

    static constexpr std::chrono::milliseconds kFallbackTimeout{10000};

private:
    void WorkerLoop();

    std::unique_ptr<IHttpTransport> m_transport;
    std::size_t m_maxWorkers;
    std::chrono::milliseconds m_defaultTimeout{kFallbackTimeout};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Ticket> m_queue;
    std::vector<Ticket> m_running;
    std::vector<Ticket> m_finished;
    std::vector<std::thread> m_workers;
    std::size_t m_idleWorkers = 0;
    bool m_stopping = false;
};

class HttpClient::Job {
public:
    const std::string& Url() const { return m_request.url; }
    bool IsCanceled() const { return m_cancel.IsCanceled(); }

private:
    friend class HttpClient;
    HttpTransportRequest m_request;
    HttpCancelToken m_cancel;
    HttpResponse m_response;
    Completion m_done;  // main thread only
};

}  // namespace engine
