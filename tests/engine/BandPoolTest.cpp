#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/sdl/BandPool.h"

namespace {

// Each call lasts long enough that every thread let in takes some.
void Busy() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (std::chrono::steady_clock::now() < until) {
    }
}

struct Round {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<int> calls;
    std::function<void(int)> job;
    explicit Round(int count) : calls(count, 0) {
        job = [this](int i) {
            Busy();
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
            ++calls[i];
        };
    }
};

// The process's threads, as the system counts them.
int ThreadsNow() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

// Workers are made as rounds ask for them: a painter that draws on three threads keeps two
// workers, not one per core that never wakes.
TEST(BandPoolTest, APoolMakesOnlyTheWorkersItsRoundsTake) {
    const int before = ThreadsNow();
    ASSERT_GT(before, 0) << "no thread count in /proc/self/status";
    {
        engine::BandPool pool(8);
        Round three(24);
        for (int r = 0; r < 20; ++r) {
            pool.Start(24, three.job, 3);
            pool.Wait();
        }
        EXPECT_EQ(ThreadsNow(), before + 2) << "rounds of three threads: the caller and two workers";
        Round one(1);
        pool.Start(1, one.job);  // one call: the caller's alone
        pool.Wait();
        EXPECT_EQ(ThreadsNow(), before + 2);
        Round all(24);
        pool.Start(24, all.job);
        pool.Wait();
        EXPECT_EQ(ThreadsNow(), before + 7) << "a round of every thread";
        for (int i = 0; i < 24; ++i) EXPECT_EQ(all.calls[i], 1) << "call " << i;
    }
    EXPECT_EQ(ThreadsNow(), before) << "the workers end with their pool";
}

TEST(BandPoolTest, ARoundTakesAsManyThreadsAsItAsksForAndDoesEveryCallOnce) {
    engine::BandPool pool(6);
    for (int asked : {0, 1, 2, 4, 6, 9}) {
        Round round(48);
        pool.Start(48, round.job, asked);
        pool.Wait();
        const int most = asked == 0 || asked > 6 ? 6 : asked;
        EXPECT_LE(static_cast<int>(round.threads.size()), most) << "asked for " << asked;
        if (asked == 1) {
            EXPECT_EQ(round.threads.count(std::this_thread::get_id()), 1u) << "one thread: the caller's";
        }
        for (int i = 0; i < 48; ++i) EXPECT_EQ(round.calls[i], 1) << "call " << i << ", asked for " << asked;
    }
}

// Rounds of every size in turn, as frames of a few followers and frames of every stripe
// alternate: a thread left asleep in one round must still join a later one, and no round may
// wait for a thread it did not wake.
TEST(BandPoolTest, RoundsOfFewAndAllThreadsInTurnAllEnd) {
    engine::BandPool pool(5);
    std::atomic<int> done{0};
    const std::function<void(int)> job = [&](int) { done.fetch_add(1, std::memory_order_relaxed); };
    int expected = 0;
    for (int r = 0; r < 2000; ++r) {
        const int threads = r % 7;  // 0 (all) to 6 (more than there are)
        const int count = 1 + r % 11;
        pool.Start(count, job, threads);
        pool.Wait();
        expected += count;
        ASSERT_EQ(done.load(), expected) << "round " << r;
    }
    // Each call of a full round waits (a while at most) for a second thread to come: one that
    // never wakes fails the round however loaded the machine is, one that wakes late does not.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const std::function<void(int)> meet = [&](int) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        while (threads.size() < 2 && std::chrono::steady_clock::now() < until) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lock.lock();
        }
    };
    pool.Start(8, meet);
    pool.Wait();
    EXPECT_GE(threads.size(), 2u) << "the workers left asleep by small rounds join a full one";
}

}  // namespace
