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

BandPool::BandPool(int threads) : m_threads(std::max(1, threads)), m_bells(std::make_unique<Bell[]>(static_cast<std::size_t>(m_threads))) {}

void BandPool::Bell::Ring(std::uint64_t r) {
    {
        std::lock_guard lock(mutex);
        round = r;
    }
    rung.notify_one();
}

BandPool::~BandPool() {
    for (std::size_t i = 0; i < m_workers.size(); ++i) m_bells[i].Ring(kStop);
    for (std::thread& t : m_workers) t.join();
}

void BandPool::Work() {
    for (int i; (i = m_next.fetch_add(1, std::memory_order_relaxed)) < m_count;) (*m_job)(i);
}

void BandPool::Serve(int worker) {
    Bell& bell = m_bells[static_cast<std::size_t>(worker)];
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(bell.mutex);
            bell.rung.wait(lock, [&] { return bell.round != seen; });
            seen = bell.round;
        }
        if (seen == kStop) return;
        Work();
        // The last one out wakes the caller, who may be asleep in Wait.
        bool last;
        {
            std::lock_guard lock(m_doneMutex);
            last = --m_working == 0;
        }
        if (last) m_done.notify_one();
    }
}

void BandPool::Start(int count, const std::function<void(int)>& job, int threads) {
    m_busy.lock();
    // A worker for each call beside the caller's, as many as asked for: a game that draws on
    // three threads keeps two workers, not one per core asleep for good.
    const int wanted = std::min({threads > 0 ? threads - 1 : m_threads - 1, m_threads - 1, std::max(count - 1, 0)});
    while (static_cast<int>(m_workers.size()) < wanted && !m_outOfThreads) {
        // Without the threads (a system out of them) the caller's Wait does every job.
        try {
            const int worker = static_cast<int>(m_workers.size());
            m_workers.emplace_back([this, worker] { Serve(worker); });
        } catch (const std::system_error&) {
            m_outOfThreads = true;
        }
    }
    m_job = &job;
    m_count = count;
    m_next.store(0, std::memory_order_relaxed);
    const int taken = std::min(wanted, static_cast<int>(m_workers.size()));
    {
        std::lock_guard lock(m_doneMutex);
        m_working = taken;
    }
    ++m_round;
    // Each bell's lock publishes the round's job, count and start to the worker it wakes.
    for (int i = 0; i < taken; ++i) m_bells[static_cast<std::size_t>(i)].Ring(m_round);
}

void BandPool::Wait() {
    Work();
    {
        std::unique_lock lock(m_doneMutex);
        m_done.wait(lock, [&] { return m_working == 0; });
    }
    m_job = nullptr;
    m_busy.unlock();
}

}  // namespace engine
