// Speed of the shared utilities on hot paths: the short text of a big amount (every HUD
// refresh) and a weighted draw (skill offers, shop refreshes).
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/RandomSelect.h"
#include "engine/runtime/Random.h"

namespace {

// Goal: at most 1 µs.
void BM_BigNumberFormat30Digits(benchmark::State& state) {
    const BigInteger value = BigInteger::Parse("123456789012345678901234567890");
    for (auto _ : state) benchmark::DoNotOptimize(BigNumber::Format(value));
}
BENCHMARK(BM_BigNumberFormat30Digits);

void BM_BigNumberFormat64Bit(benchmark::State& state) {
    const BigInteger value = BigInteger::Parse("1234567890123");
    for (auto _ : state) benchmark::DoNotOptimize(BigNumber::Format(value));
}
BENCHMARK(BM_BigNumberFormat64Bit);

// Goal: at most 100 ns.
void BM_WeightedDraw20Entries(benchmark::State& state) {
    engine::Random::Seed(11);
    RandomSelect<int> select;
    for (int i = 1; i <= 20; ++i) select.Add(i, static_cast<float>(i % 7 + 1));
    for (auto _ : state) benchmark::DoNotOptimize(select.GetRandom());
}
BENCHMARK(BM_WeightedDraw20Entries);

}  // namespace

ZB_BENCHMARK_MAIN()
