// BandPool: a few threads, made once and asleep between frames, that draw the bands of a
// frame while the thread that draws it finds what to draw.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
public:
    // The one pool of the process, its threads started at its first Start.
    static BandPool& Shared();
    // At most `threads` threads (the caller's included); workers are made as rounds first ask
    // for them.
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The most threads a round can take, the caller's included.
    int threads() const { return m_threads; }
    // Starts job(0) .. job(count − 1) on the pool's threads and returns; Wait takes the calls
    // no thread has taken yet on the caller's and returns when every call has returned. One
    // Start at a time, each followed by its Wait; `job` must not throw, and lives until Wait.
    // With `threads` (the caller's included), only that many of them take part; the others
    // sleep on, not even woken.
    void Start(int count, const std::function<void(int)>& job, int threads = 0);
    void Wait();

private:
    void Work();
    void Serve(int worker);
    const int m_threads;
    // Each worker sleeps on its own bell, rung with the round it is to join (or kStop): a round
    // wakes just the workers it takes, always the first ones, whose caches are warm. Waking
    // every worker to let a few in cost a small frame more than drawing it. (A condition
    // variable, not an atomic's wait: that one spins and yields before it sleeps, which cost
    // a battle in a window more than it saved.)
    static constexpr std::uint64_t kStop = ~std::uint64_t{0};
    struct alignas(64) Bell {
        std::mutex mutex;
        std::condition_variable rung;
        std::uint64_t round = 0;
        void Ring(std::uint64_t r);
    };
    std::unique_ptr<Bell[]> m_bells;     // one per worker
    std::vector<std::thread> m_workers;  // up to m_threads − 1, each made by the first round that takes it
    std::mutex m_busy;  // held from a Start to its Wait: one round at a time
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::uint64_t m_round = 0;
    alignas(64) std::atomic<int> m_next{0};
    alignas(64) std::mutex m_doneMutex;
    std::condition_variable m_done;
    int m_working = 0;  // workers of this round not yet done with it
    bool m_outOfThreads = false;  // the system refused a worker: no more are asked for
};

}  // namespace engine
