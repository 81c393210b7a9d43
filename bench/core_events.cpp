// Speed of the event bus's raise and of an idle timer frame.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;

// Receiver for the raised events: its handlers only add to a total, so the time measured is mostly
// the bus's own.
struct Counter {
    long long total = 0;
    void OnLevel(int level, bool boss) { total += level + (boss ? 1 : 0); }
    void OnCoin() { ++total; }
};

// Goal: one raise reaching 10 handlers within 1 microsecond.
void BM_DispatchToTenHandlers(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    // The bus is a shared instance that gets pointers to counters on this stack frame, hence a
    // Destroy before they are added and another before they go out of scope.
    bus.Destroy();
    Counter counters[10];
    for (Counter& c : counters) bus.AddListener(EventType::UI_OnLevelUpdate, &c, &Counter::OnLevel);
    int level = 0;
    for (auto _ : state) {
        bus.Dispatch(EventType::UI_OnLevelUpdate, ++level, true);
    }
    // Reading one total after the loop keeps the handlers' additions observable to the optimiser.
    benchmark::DoNotOptimize(counters[9].total);
    bus.Destroy();
}
BENCHMARK(BM_DispatchToTenHandlers);

void BM_DispatchWithoutArgumentsToTenHandlers(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    bus.Destroy();
    Counter counters[10];
    for (Counter& c : counters) bus.AddListener(EventType::UI_OnCoinUpdate, &c, &Counter::OnCoin);
    for (auto _ : state) bus.Dispatch(EventType::UI_OnCoinUpdate);
    benchmark::DoNotOptimize(counters[9].total);
    bus.Destroy();
}
BENCHMARK(BM_DispatchWithoutArgumentsToTenHandlers);

// Goal: a frame of the timer manager with 1,000 pending timers, none due, within 20 us.
void BM_TimerFrameWithThousandPending(benchmark::State& state) {
    auto& timers = TimerManager::Instance();
    timers.Init();
    float now = 0.0f;
    // The clock reads the local by reference, so each step of it below reaches the manager without
    // another call.
    timers.SetGameClock([&now] { return now; });
    for (int i = 0; i < 1000; ++i) {
        // Odd indices wait on time and even ones on frames, 500 of each, with delays far beyond
        // the run.
        if (i % 2) timers.DelayExecByMs(1.0e9f, [](TimerArgs&) {});
        else timers.DelayExecByFrame(1 << 30, [](TimerArgs&) {});
    }
    for (auto _ : state) {
        timers.Update();
        now += 0.016f;
    }
    benchmark::DoNotOptimize(timers.Count());
    timers.Destroy();
    // Drops the lambda before the local it refers to goes away.
    timers.SetGameClock(nullptr);
}
BENCHMARK(BM_TimerFrameWithThousandPending);

}  // namespace

ZB_BENCHMARK_MAIN()
