// Lookups the battle makes on its hot paths: technique rows by key text, a type's highest
// technique level (a scan of every key), and skills by name.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "tables/Table_skill.h"
#include "tables/Table_technique.h"

static void TechniqueRowByKey(benchmark::State& state) {
    Table_technique::Rows();
    for (auto _ : state) benchmark::DoNotOptimize(Table_technique::Rows().At(Table_technique::KeyOf(5, 17)).value);
}
BENCHMARK(TechniqueRowByKey);

static void TechniqueHighestLevel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_technique::HighestLevel(5));
}
BENCHMARK(TechniqueHighestLevel);

static void SkillByName(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Table_skill::FindByName("进阶Ⅲ"));
}
BENCHMARK(SkillByName);

ZB_BENCHMARK_MAIN()
