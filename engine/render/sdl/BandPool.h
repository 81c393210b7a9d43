// BandPool: a few threads, made once and asleep between frames, that share out the bands of
// one frame's drawing with the thread that draws it.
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
    // The one pool of the process, its threads started at its first Run.
    static BandPool& Shared();
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The threads a Run draws with, the caller's included.
    int threads() const { return m_threads; }
    // Calls job(0) .. job(count − 1), on the pool's threads and the caller's, and returns when
    // every call has returned. One Run at a time; `job` must not throw.
    void Run(int count, const std::function<void(int)>& job);

private:
    void Work();
    void Serve();
    const int m_threads;
    std::vector<std::thread> m_workers;  // m_threads − 1 of them, made by the first Run
    std::mutex m_run;                    // one Run at a time
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_working = 0;  // workers not yet done with this Run
    std::uint64_t m_round = 0;
    bool m_stop = false;
};

}  // namespace engine
