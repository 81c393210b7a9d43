// Skill offers and the per-frame countdown of timed skills.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "battle/BattleManager.h"
#include "engine/runtime/Random.h"
#include "skills/LevelDividedSkill.h"
#include "skills/SkillManager.h"
#include "skills/SkillText.h"

namespace {

void BM_ChapterOffer(benchmark::State& state) {
    engine::Random::Seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(LevelDividedSkill::RandomSkill(2, false, 3));
}
BENCHMARK(BM_ChapterOffer);

void BM_MiningOffer(benchmark::State& state) {
    engine::Random::Seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(LevelDividedSkill::RandomMiningSkill(3));
}
BENCHMARK(BM_MiningOffer);

void BM_CardDescription(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SkillText::FormatInts("随机使一个单位获取板砖（攻击+{0}%,暴伤+{1}%）", {10, 10}));
}
BENCHMARK(BM_CardDescription);

// One frame of the countdown with two running auras (the most the design rows allow) and a
// zero frame time, so nothing expires: the steady state of a battle.
void BM_CountdownFrame(benchmark::State& state) {
    auto& skills = static_cast<SkillManager&>(*BattleManager::Instance().skillManager);
    for (const char* aura : {"怒火", "狂暴"})
        if (!skills.FindTimer(aura)) skills.RestoreTimedSkill(aura, 20.0f);
    for (auto _ : state) skills.UpdateTimedSkills();
    benchmark::DoNotOptimize(skills.GetTimedSkills().size());
}
BENCHMARK(BM_CountdownFrame);

}  // namespace

ZB_BENCHMARK_MAIN()
