// BandPool: a few threads, made once and asleep between frames, that draw the bands of a
// frame while the thread that draws it finds what to draw.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandPool {
public:
    // The one pool of the process, its threads started at its first Start.
    static BandPool& Shared();
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Its threads, the caller's included.
    int threads() const { return m_threads; }
    // Starts job(0) .. job(count − 1) on the pool's threads and returns; Wait takes the calls
    // no thread has taken yet on the caller's and returns when every call has returned. One
    // Start at a time, each followed by its Wait; `job` must not throw, and lives until Wait.
    // With `threads` (the caller's included), only that many of them take part; the others
    // sleep on.
    void Start(int count, const std::function<void(int)>& job, int threads = 0);
    void Wait();

private:
    void Work();
    void Serve();
    const int m_threads;
    std::vector<std::thread> m_workers;  // m_threads − 1 of them, made by the first Start
    std::mutex m_busy;  // held from a Start to its Wait: one round at a time
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_working = 0;  // workers not yet done with this round
    int m_tickets = 0;  // places in this round no worker has taken yet
    std::uint64_t m_round = 0;
    bool m_stop = false;
    bool m_made = false;  // the workers were made (or failed to be)
};

}  // namespace engine
