// First-read build cost of the general design tables, and the cost of a lookup by key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "tables/Table_Goods.h"
#include "tables/Table_MiningFighting_BossHp.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "tables/Table_MiningFighting_selectLevel.h"
#include "tables/Table_RankEndlessArtifact.h"
#include "tables/Table_RankEndlessTechniqueData.h"
#include "tables/Table_archievementStatic.h"
#include "tables/Table_archivement.h"
#include "tables/Table_artifact.h"
#include "tables/Table_constant.h"
#include "tables/Table_group_rank_reward.h"
#include "tables/Table_icon.h"
#include "tables/Table_language.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_new_archivement.h"
#include "tables/Table_tower.h"
#include "tables/Table_zorbitStatic.h"

namespace {

// Tables are built once per process, so only the first pass measures building; it must run
// before any other benchmark touches a table.
void BM_FirstReadOfEveryTable(benchmark::State& state) {
    for (auto _ : state) {
        // The benchmark is set to manual time, so only the span from this reading to `took` is
        // reported.
        const auto start = std::chrono::steady_clock::now();
        // Each Rows() call makes its table exist before Count() can answer, so one expression
        // covers them all. The operands of + have no fixed order of evaluation, so the result is a
        // total that can't be split by table.
        std::size_t rows = Table_Goods::Rows().Count() + Table_zorbitStatic::Rows().Count() +
                           Table_mining_skill::Rows().Count() + Table_MiningFighting_BossHp::Rows().Count() +
                           Table_MiningFighting_bossData::Rows().Count() +
                           Table_MiningFighting_selectLevel::Rows().Count() + Table_group_rank_reward::Rows().Count() +
                           Table_new_archivement::Rows().Count() + Table_archievementStatic::Rows().Count() +
                           Table_language::Rows().Count() + Table_icon::Rows().Count() +
                           Table_archivement::Rows().Count() + Table_RankEndlessTechniqueData::Rows().Count() +
                           Table_RankEndlessArtifact::Rows().Count() + Table_artifact::Rows().Count() +
                           Table_constant::Rows().Count() + Table_tower::Rows().Count();
        // Uses the sum, so the compiler can't discard the work being timed.
        benchmark::DoNotOptimize(rows);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        // Set after the clock has stopped. It shows how many rows the reported time covers.
        state.counters["rows"] = static_cast<double>(rows);
    }
}
// One iteration is fixed here because the library would otherwise repeat the body and average in
// passes over tables that are already built.
BENCHMARK(BM_FirstReadOfEveryTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LookupIntKey(benchmark::State& state) {
    // Fetching the table before the loop keeps its first build out of the timed part.
    const auto& rows = Table_new_archivement::Rows();
    int key = 0;
    for (auto _ : state) {
        // Only the row's address is used, so no row is copied.
        benchmark::DoNotOptimize(&rows.At(key));
        // Keys run 0 to 319 and wrap, which spreads the lookups over 320 rows instead of repeating
        // one.
        key = key == 319 ? 0 : key + 1;
    }
}
BENCHMARK(BM_LookupIntKey);

// Get returns a copy: cheap for short texts, a few allocations for the long handbook texts.
void BM_GetCopyShortTexts(benchmark::State& state) {
    const auto& rows = Table_new_archivement::Rows();
    int key = 0;
    for (auto _ : state) {
        // `row` is a value, so its destruction at the end of the body is timed along with the
        // copy.
        auto row = rows.Get(key);
        benchmark::DoNotOptimize(row);
        key = key == 319 ? 0 : key + 1;
    }
}
BENCHMARK(BM_GetCopyShortTexts);

void BM_GetCopyLongTexts(benchmark::State& state) {
    const auto& rows = Table_zorbitStatic::Rows();
    // Keys here run from 1 to 20, so the walk starts at 1 and wraps back to 1.
    int key = 1;
    for (auto _ : state) {
        auto row = rows.Get(key);
        benchmark::DoNotOptimize(row);
        key = key == 20 ? 1 : key + 1;
    }
}
BENCHMARK(BM_GetCopyLongTexts);

void BM_LookupTextKey(benchmark::State& state) {
    const auto& rows = Table_RankEndlessTechniqueData::Rows();
    // The key strings are copied out before timing starts, so the loop pays for the lookup alone.
    // The table must have at least one row, because keys[0] is read at once.
    std::vector<std::string> keys;
    for (const auto& [key, row] : rows) keys.push_back(key);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&rows.At(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_LookupTextKey);

// The technique data builds its key from a type and a level on every read.
void BM_LookupTextKeyBuilt(benchmark::State& state) {
    const auto& rows = Table_RankEndlessTechniqueData::Rows();
    int level = 1;
    for (auto _ : state) {
        // Level 7 looks up "1|7"; making that string is part of the measured time.
        benchmark::DoNotOptimize(rows.Find("1|" + std::to_string(level)));
        level = level == 20 ? 1 : level + 1;
    }
}
BENCHMARK(BM_LookupTextKeyBuilt);

}  // namespace

ZB_BENCHMARK_MAIN()
