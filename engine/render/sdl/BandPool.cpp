#include "engine/render/sdl/BandPool.h"

#include <algorithm>
#include <system_error>

namespace engine {

BandPool& BandPool::Shared() {
    // A frame's stripes are shared by every core there is, up to this many; a machine with
    // one core draws alone.
    constexpr int kMostThreads = 16;
    static BandPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads));
    return pool;
}

BandPool::BandPool(int threads) : m_threads(std::max(1, threads)) {}

BandPool::~BandPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
}

void BandPool::Work() {
    for (int i; (i = m_next.fetch_add(1, std::memory_order_relaxed)) < m_count;) (*m_job)(i);
}

void BandPool::Serve() {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || (m_round != seen && m_tickets > 0); });
        if (m_stop) return;
        seen = m_round;
        --m_tickets;
        lock.unlock();
        Work();
        lock.lock();
        if (--m_working == 0) m_done.notify_one();
    }
}

void BandPool::Start(int count, const std::function<void(int)>& job, int threads) {
    m_busy.lock();
    if (m_workers.empty() && !m_made) {
        m_made = true;
        // Without the threads (a system out of them) the caller's Wait does every job.
        try {
            for (int i = 1; i < m_threads; ++i) m_workers.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_next.store(0, std::memory_order_relaxed);
        const int workers = static_cast<int>(m_workers.size());
        m_working = m_tickets = threads > 0 ? std::min(workers, threads - 1) : workers;
        ++m_round;
    }
    // Every worker is woken and the first ones take the round's places: a wake-up for each
    // place wanted can be lost in some C libraries, and then the round would never end.
    m_wake.notify_all();
}

void BandPool::Wait() {
    Work();
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_working == 0; });
    m_job = nullptr;
    m_busy.unlock();
}

}  // namespace engine
