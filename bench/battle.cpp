// Speed of a battle frame: a full 4×4 board of towers shooting at the level's monster with
// their bullets in flight, on the headless engine with the game's whole manager registry; the
// same frame drawn by the offscreen renderer with 0, about 35, 350 and 1,000 bullets in flight,
// by the wall and by the CPU of all threads, against the same frames painted on one thread; and
// the battle's logic alone at 350 and 1,000 bullets.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "battle/BattleManager.h"
#include "battle/BulletActor.h"
#include "battle/ChapterComponent.h"
#include "battle/MonsterActor.h"
#include "battle/MonsterAttrComponent.h"
#include "battle/MoveComponent.h"
#include "battle/ShootBulletComponent.h"
#include "battle/TowerActor.h"
#include "battle/TowerBuffComponent.h"
#include "core/EventManager.h"
#include "data/BoardGrid.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "startup/GameCore.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct BattleRun {
    std::filesystem::path dir;
    std::unique_ptr<engine::Application> app;
    engine::OffscreenRenderer* renderer = nullptr;  // when drawn
    float bulletSpeed = 0;  // when not 0, every bullet in flight flies at it

    // A chapter on a full board (levels 1 and 2 alternating, so nothing merges), its monster
    // made too strong to fall and its countdown too long to run out; `speedBuff` shortens
    // every tower's shot interval; `painterThreads` 1 paints every frame on the drawing thread.
    explicit BattleRun(float speedBuff, bool drawn = false, float slowBullets = 0, int painterThreads = 0)
        : bulletSpeed(slowBullets) {
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        if (!engine::Resources::Locate("ui_prefab/panel/MainPanel", ".json")) {
            std::fprintf(stderr, "bench_battle: the game's assets were not found (set ZORBITS_ASSETS_DIR)\n");
            std::exit(1);
        }
        dir = std::filesystem::temp_directory_path() / ("zorbits-bench-battle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Settings::Set(engine::Settings::kDataDir, dir.string());
        engine::ApplicationConfig config;
        config.dataDir = dir;
        if (drawn) {
            auto offscreen = engine::OffscreenRenderer::Create({750, 1334});
            if (!offscreen) {
                std::fprintf(stderr, "bench_battle: no offscreen renderer\n");
                std::exit(1);
            }
            renderer = offscreen.get();
            renderer->SetPainterThreads(painterThreads);
            config.renderer = std::move(offscreen);
        } else {
            config.renderer = std::make_unique<engine::NullRenderer>(engine::Vec2i{750, 1334});
        }
        app = std::make_unique<engine::Application>(std::move(config));
        SaveDataManager::Init();
        // A player past the tutorial, so that nothing pauses the battle.
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, 99001);
        BoardGrid board{};
        for (int r = 0; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c) board[r][c] = (r + c) % 2 + 1;
        SaveDataManager::SaveString(SaveKeys::Endless_towerArray_BestSave, BoardGrids::ToJson(board));
        engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
        Step(3);
        Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::OnGameStart>(1, false);
        Step(3);
        BattleManager& battle = BattleManager::Instance();
        for (const auto& monster : battle.monsterList)
            if (auto* attr = monster->GetActorComponent<MonsterAttrComponent>())
                attr->param->hp = attr->param->maxHp = BigInteger::Pow(10, 40);
        for (const auto& tower : battle.towerList)
            tower->GetActorComponent<TowerBuffComponent>()->buff->speedBuff = speedBuff;
        Step(120);  // shots under way
        // A figure of an empty frame would look like a fast battle: stop instead.
        if (battle.towerList.size() != 16 || battle.monsterList.size() != 1 || !battle.chapterComponent) {
            std::fprintf(stderr, "bench_battle: the battle did not start as a full board against one monster "
                                 "(%zu Zorbits, %zu monsters)\n", battle.towerList.size(), battle.monsterList.size());
            std::exit(1);
        }
    }
    ~BattleRun() {
        app.reset();
        SaveDataManager::ResetForTests();
        engine::Settings::Clear();
        std::filesystem::remove_all(dir);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (auto& chapter = BattleManager::Instance().chapterComponent) chapter->countdown = 1000.0f;
            if (bulletSpeed > 0)
                for (const auto& bullet : BattleManager::Instance().bulletList)
                    if (auto* move = bullet->GetActorComponent<MoveComponent>()) move->moveParam->speed = bulletSpeed;
            app->Step(kFrame);
        }
    }
};

void BattleFrame(benchmark::State& state, float speedBuff) {
    BattleRun run(speedBuff);
    BattleManager& battle = BattleManager::Instance();
    std::size_t bullets = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        run.Step(1);
        bullets += battle.bulletList.size();
        ++frames;
    }
    // (The first, one-frame trial run may fall between two shots.)
    if ((frames >= 60 && bullets == 0) || battle.towerList.size() != 16) {
        std::fprintf(stderr, "bench_battle: no shots were in flight while it was measured\n");
        std::exit(1);
    }
    state.counters["towers"] = static_cast<double>(battle.towerList.size());
    state.counters["bullets_in_flight"] = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
}

// The towers' own interval of 1.5 s: about four bullets in flight.
void BM_BattleFrameFullBoard(benchmark::State& state) { BattleFrame(state, 0.0f); }
BENCHMARK(BM_BattleFrameFullBoard)->Unit(benchmark::kMicrosecond);

// A speed bonus of 90 % (0.15 s between shots): some forty bullets in flight.
void BM_BattleFrameFullBoardRapidFire(benchmark::State& state) { BattleFrame(state, 0.9f); }
BENCHMARK(BM_BattleFrameFullBoardRapidFire)->Unit(benchmark::kMicrosecond);

// Drawn frames by bullets in flight. The shot interval sets how many fly: none after the first
// volley at a thousandfold interval, some 35 at six frames between shots; a tower shoots at
// most once a frame, so some 350 fly at a shot every frame with bullets at about half their
// speed (the board's shots reach the monster in some twenty frames), and some 1,000 with
// bullets at a fifth of it. Each row is timed by the wall and by the CPU of all the process's
// threads; the one-thread rows paint the same frames on the drawing thread alone, the anchor
// of what the painter's other threads cost.
constexpr float kSlowFor350 = 0.55f, kSlowFor1000 = 0.19f;
float SlowedFor(int bullets) {
    return bullets == 350 ? kSlowFor350 * ShootBulletComponent::kBulletSpeed
         : bullets == 1000 ? kSlowFor1000 * ShootBulletComponent::kBulletSpeed
                           : 0.0f;
}

struct FrameRow {
    double wallMs = 0, cpuMs = 0, bullets = 0, numbers = 0;
};
// By bullets asked for, and whether painted on one thread.
std::map<std::pair<int, bool>, FrameRow>& DrawnRows() {
    static std::map<std::pair<int, bool>, FrameRow> rows;
    return rows;
}
std::map<int, FrameRow>& UndrawnRows() {
    static std::map<int, FrameRow> rows;
    return rows;
}

// Mean bullets in flight within what `asked` allows (none for 0).
bool BulletsAsAsked(int asked, double mean, std::size_t total) {
    return asked == 0 ? total == 0 : mean >= asked * 0.6 && mean <= asked * 2.0;
}

void BattleFrameDrawn(benchmark::State& state, bool oneThread) {
    const int axis = static_cast<int>(state.range(0));
    const float speedBuff = axis == 0 ? -1000.0f : axis == 35 ? 0.94f : 0.99f;
    BattleRun run(speedBuff, true, SlowedFor(axis), oneThread ? 1 : 0);
    BattleManager& battle = BattleManager::Instance();
    if (axis == 0) {
        // The first volley lands; from then on nothing is shot.
        for (int i = 0; i < 240 && !battle.bulletList.empty(); ++i) run.Step(1);
    } else if (axis == 1000) {
        run.Step(120);  // the slow shots fill the board's columns
    }
    std::size_t bullets = 0, numbers = 0;
    std::int64_t frames = 0, drawn = 0;
    double painted = 0;
    // Every hit raises a damage number for 0.8 s: the frame draws those too.
    const engine::GameObject* layers[] = {
        engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/zidanPiaozi"),
        engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI/MainPanel/ 界面功能/zidanPiaoziBig")};
    auto numbersShown = [&] {
        std::size_t n = 0;
        for (const engine::GameObject* layer : layers)
            for (std::size_t i = 0; layer && i < layer->childCount(); ++i)
                if (const engine::GameObject* c = layer->GetChild(i); c && c->activeInHierarchy()) ++n;
        return n;
    };
    const std::int64_t drawnBefore = run.renderer->framesDrawn();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const bench::Stopwatch watch;
        run.Step(1);
        wall += watch.WallSeconds();
        cpu += watch.CpuSeconds();
        bullets += battle.bulletList.size();
        numbers += numbersShown();
        painted += static_cast<double>(run.renderer->lastPaintedPixels());
        ++frames;
    }
    drawn = run.renderer->framesDrawn() - drawnBefore;
    const double mean = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    // The state it measures: the bullets asked for, a board of 16, frames really drawn.
    if (battle.towerList.size() != 16 || !BulletsAsAsked(axis, mean, bullets) || (frames >= 10 && drawn == 0) || !layers[0] ||
        !layers[1]) {
        state.SkipWithError("not a full board with the bullets asked for, no damage-number layers, or nothing drawn");
        return;
    }
    const double n = static_cast<double>(frames);
    DrawnRows()[{axis, oneThread}] = {1000.0 * wall / n, 1000.0 * cpu / n, mean, static_cast<double>(numbers) / n};
    state.counters["bullets_in_flight"] = mean;
    state.counters["damage_numbers"] = static_cast<double>(numbers) / n;
    state.counters["frames_drawn_share"] = static_cast<double>(drawn) / n;
    state.counters["painted_share"] = painted / n / (750.0 * 1334.0);
    state.counters["cpu_ms_all_threads"] = 1000.0 * cpu / n;
}
void BM_BattleFrameDrawn(benchmark::State& state) { BattleFrameDrawn(state, false); }
void BM_BattleFrameDrawnOneThread(benchmark::State& state) { BattleFrameDrawn(state, true); }
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(35)->Arg(350)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BattleFrameDrawnOneThread)->Arg(350)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The battle not drawn, at 350 and 1,000 bullets: what its logic alone costs (moves, hits,
// damage numbers' tweens, pools), which must grow no faster than its bullets.
void BM_BattleFrameUndrawn(benchmark::State& state) {
    const int axis = static_cast<int>(state.range(0));
    BattleRun run(0.99f, false, SlowedFor(axis));
    BattleManager& battle = BattleManager::Instance();
    if (axis == 1000) run.Step(120);
    std::size_t bullets = 0;
    std::int64_t frames = 0;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const bench::Stopwatch watch;
        run.Step(1);
        wall += watch.WallSeconds();
        cpu += watch.CpuSeconds();
        bullets += battle.bulletList.size();
        ++frames;
    }
    const double mean = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    if (battle.towerList.size() != 16 || !BulletsAsAsked(axis, mean, bullets)) {
        state.SkipWithError("not a full board with the bullets asked for");
        return;
    }
    const double n = static_cast<double>(frames);
    UndrawnRows()[axis] = {1000.0 * wall / n, 1000.0 * cpu / n, mean, 0};
    state.counters["bullets_in_flight"] = mean;

    state.counters["cpu_ms_all_threads"] = 1000.0 * cpu / n;
}
BENCHMARK(BM_BattleFrameUndrawn)->Arg(350)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Goals: with 350 bullets the frame's CPU of all threads is at most 1.3 times the same frame
// painted on one thread, and its wall time at most 4 ms; with 1,000 at most 10 ms of CPU; the
// logic alone grows at most 1.25 times as fast as the bullets, and takes at most 0.8 ms at 1,000.
void BM_BattleFrameGoals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DrawnRows().size());
    auto& rows = DrawnRows();
    auto& undrawn = UndrawnRows();
    const std::pair<int, bool> none{0, false}, many{350, false}, manyOne{350, true}, most{1000, false};
    if (!rows.count(none) || !rows.count(many) || !rows.count(manyOne) || !rows.count(most) || !undrawn.count(350) ||
        !undrawn.count(1000)) {
        state.SkipWithError("a drawn or undrawn row the goals compare was not measured");
        return;
    }
    for (const auto& [key, row] : rows)
        std::printf("drawn battle frame%s, %.0f bullets in flight and %.0f damage numbers rising: %.3f ms wall, %.3f ms CPU of "
                    "all threads (%.2f x the frame with none by CPU)\n",
                    key.second ? " on one thread" : "", row.bullets, row.numbers, row.wallMs, row.cpuMs, row.cpuMs / rows[none].cpuMs);
    for (const auto& [axis, row] : undrawn)
        std::printf("the battle not drawn (its logic alone), %.0f bullets in flight: %.3f ms wall, %.3f ms CPU\n", row.bullets,
                    row.wallMs, row.cpuMs);
    auto verdict = [](bool holds) { return holds ? "holds" : "MISSED"; };
    const double overOne = rows[many].cpuMs / rows[manyOne].cpuMs;
    std::printf("goal: 350 bullets, CPU <= 1.3 x the one-thread paint (%.2f x) and wall <= 4 ms (%.3f ms): %s\n", overOne,
                rows[many].wallMs, verdict(overOne <= 1.3 && rows[many].wallMs <= 4.0));
    std::printf("goal: 1,000 bullets, CPU <= 10 ms (%.3f ms): %s\n", rows[most].cpuMs, verdict(rows[most].cpuMs <= 10.0));
    const double growth = (undrawn[1000].cpuMs / undrawn[350].cpuMs) / (undrawn[1000].bullets / undrawn[350].bullets);
    std::printf("goal: logic grows <= 1.25 x as fast as its bullets (%.2f) and 1,000 bullets <= 0.8 ms (%.3f ms): %s\n", growth,
                undrawn[1000].cpuMs, verdict(growth <= 1.25 && undrawn[1000].cpuMs <= 0.8));
    state.counters["cpu_350_over_one_thread"] = overOne;
    state.counters["logic_growth_over_bullets"] = growth;
}
BENCHMARK(BM_BattleFrameGoals)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
