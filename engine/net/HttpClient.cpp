/*
 * Runs GETs on up to m_maxWorkers threads and returns their replies to the main thread. Send puts
 * a job in m_queue, a worker moves it to m_running for the blocking transport call and then to
 * m_finished, and DispatchCompleted empties that list and runs the completions. m_mutex guards the
 * three lists and the worker bookkeeping, but is released during transport calls and completions.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/runtime/Log.h"

namespace engine {

HttpClient::HttpClient(std::unique_ptr<IHttpTransport> transport, std::size_t maxWorkers)
    : m_transport(transport ? std::move(transport) : MakeHttpLibTransport()),
      m_maxWorkers(std::max<std::size_t>(1, maxWorkers)) {}

HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::SetDefaultTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(m_mutex);
    m_defaultTimeout = timeout.count() > 0 ? timeout : kFallbackTimeout;
}

std::chrono::milliseconds HttpClient::DefaultTimeout() const {
    std::lock_guard lock(m_mutex);
    return m_defaultTimeout;
}

HttpClient::Ticket HttpClient::Send(std::string url, std::chrono::milliseconds timeout, Completion done) {
    auto job = std::make_shared<Job>();
    job->m_request.url = std::move(url);
    job->m_done = std::move(done);

    std::lock_guard lock(m_mutex);
    job->m_request.timeout = timeout.count() > 0 ? timeout : m_defaultTimeout;
    if (m_stopping) {
        job->m_cancel.Cancel();
        job->m_response.error = HttpError::Canceled;
        m_finished.push_back(job);
        return job;
    }
    m_queue.push_back(job);
    // Workers that were notified but have not yet woken still count as idle, so the queue length
    // is compared: with one idle worker, a second queued job makes 2 > 1 and starts another
    // thread.
    if (m_queue.size() > m_idleWorkers && m_workers.size() < m_maxWorkers) {
        m_workers.emplace_back([this] { WorkerLoop(); });
    }
    m_wake.notify_one();
    return job;
}

void HttpClient::Cancel(const Ticket& ticket) {
    if (!ticket) return;
    ticket->m_done = nullptr;  // whatever it captured goes now, not when the worker returns
    ticket->m_cancel.Cancel();
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_queue.begin(), m_queue.end(), ticket);
    if (it != m_queue.end()) m_queue.erase(it);
}

std::size_t HttpClient::DispatchCompleted() {
    std::vector<Ticket> finished;
    {
        // Swapping the list out lets completions run unlocked, so they can call Send or Cancel,
        // which take this non-recursive mutex.
        std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
    }
    std::size_t ran = 0;
    for (auto& job : finished) {
        // Checked per job, because an earlier completion in this batch may have cancelled a later
        // one.
        if (job->IsCanceled() || !job->m_done) continue;
        auto done = std::move(job->m_done);
        job->m_done = nullptr;
        try {
            done(std::move(job->m_response));
        } catch (const std::exception& e) {
            Log::Exception(e, "HTTP reply handler");
        } catch (...) {
            Log::Exception("unknown exception", "HTTP reply handler");
        }
        ++ran;
    }
    return ran;
}

std::size_t HttpClient::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() + m_running.size() + m_finished.size();
}

void HttpClient::Shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (auto& job : m_queue) job->m_cancel.Cancel();
        for (auto& job : m_running) job->m_cancel.Cancel();
        m_queue.clear();
        workers.swap(m_workers);
        m_wake.notify_all();
    }
    // Joined without the lock, since each worker must retake m_mutex to leave its loop. A repeated
    // call finds m_workers empty and joins nothing.
    for (auto& worker : workers) worker.join();
    std::lock_guard lock(m_mutex);
    m_finished.clear();
}

void HttpClient::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idleWorkers;
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        --m_idleWorkers;
        if (m_stopping) return;
        Ticket job = std::move(m_queue.front());
        m_queue.pop_front();
        m_running.push_back(job);
        lock.unlock();

        HttpResponse response = m_transport->Get(job->m_request, job->m_cancel);

        lock.lock();
        job->m_response = std::move(response);
        m_running.erase(std::find(m_running.begin(), m_running.end(), job));
        // A job cancelled during its transport call is dropped here; one cancelled later is
        // skipped by DispatchCompleted.
        if (!job->IsCanceled()) m_finished.push_back(std::move(job));
    }
}

}  // namespace engine
