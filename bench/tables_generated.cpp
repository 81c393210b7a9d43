// Cost of generating the four rule-made design tables (chapters 1-100 and 101-200, unit
// levels 1-10 and 11-20). Goal: the first read of all four together within 10 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "BenchMain.h"
#include "tables/Table_normalChapter1.h"
#include "tables/Table_normalChapter2.h"
#include "tables/Table_oldUpLv1.h"
#include "tables/Table_oldUpLv2.h"

namespace {

// Calls Build() rather than Rows(): a table behind Rows() is built once per process, so every
// iteration after the first would time only the access to it.
void BM_BuildNormalChapter1(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_normalChapter1::Build());
}
void BM_BuildNormalChapter2(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_normalChapter2::Build());
}
void BM_BuildOldUpLv1(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_oldUpLv1::Build());
}
void BM_BuildOldUpLv2(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_oldUpLv2::Build());
}
// One iteration is all four builds in turn, so the reported time reads directly against the goal:
// 10 ms is 10,000 us here.
void BM_BuildAllFour(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Table_normalChapter1::Build());
        benchmark::DoNotOptimize(Table_normalChapter2::Build());
        benchmark::DoNotOptimize(Table_oldUpLv1::Build());
        benchmark::DoNotOptimize(Table_oldUpLv2::Build());
    }
}
void BM_LevelLookup(benchmark::State& state) {
    // Fetched ahead of the loop, so that a first build can never fall into the lookup's time.
    const auto& rows = Table_normalChapter2::Rows();
    int key = 101001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rows.Get(key));
        // Keys are chapter * 1000 + level with levels 1 to 15: 101015 + 986 gives 102001, the next
        // chapter's first level. After 200015 comes 201001, which is past the end and wraps to
        // 101001, a cycle of 1,500 keys.
        key = key % 1000 == 15 ? key + 986 : key + 1;
        if (key > 200015) key = 101001;
    }
}

BENCHMARK(BM_BuildNormalChapter1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildNormalChapter2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildOldUpLv1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildOldUpLv2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAllFour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLookup);

}  // namespace

int main(int argc, char** argv) {
    // The real first read, cold: each table is built once per process, so it is timed once here.
    const auto start = std::chrono::steady_clock::now();
    // Has to run before the benchmarks: BM_LevelLookup also calls Rows() and would leave chapter
    // table 2 already built.
    const std::size_t rows = Table_normalChapter1::Rows().Count() + Table_normalChapter2::Rows().Count() +
                             Table_oldUpLv1::Rows().Count() + Table_oldUpLv2::Rows().Count();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // The goal is only printed for comparison; missing it does not change the exit code.
    std::printf("first read of all four tables: %zu rows in %.3f ms (goal 10 ms)\n", rows, elapsed.count());

    return bench::RunBenchmarks(argc, argv);
}
