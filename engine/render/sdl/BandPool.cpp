#include "engine/render/sdl/BandPool.h"

#include <algorithm>
#include <system_error>

namespace engine {

BandPool& BandPool::Shared() {
    // More threads than this mostly wait on memory; a machine with one core draws alone.
    constexpr int kMostThreads = 8;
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
        m_wake.wait(lock, [&] { return m_stop || m_round != seen; });
        if (m_stop) return;
        seen = m_round;
        lock.unlock();
        Work();
        lock.lock();
        if (--m_working == 0) m_done.notify_one();
    }
}

void BandPool::Start(int count, const std::function<void(int)>& job) {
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
        m_working = static_cast<int>(m_workers.size());
        ++m_round;
    }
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
