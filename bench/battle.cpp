// Speed of a battle frame: a full 4×4 board of towers shooting at the level's monster with
// their bullets in flight, on the headless engine with the game's whole manager registry; and
// the same frame drawn by the offscreen renderer with 0, about 35 and about 350 bullets in
// flight, each against the frame with none.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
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
    // every tower's shot interval.
    explicit BattleRun(float speedBuff, bool drawn = false, float slowBullets = 0) : bulletSpeed(slowBullets) {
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
            config.renderer = std::move(offscreen);
        } else {
            config.renderer = std::make_unique<engine::NullRenderer>(engine::Vec2i{750, 1334});
        }
        app = std::make_unique<engine::Application>(std::move(config));
        SaveDataManager::Init();
        // A player past the tutorial, so that nothing pauses the battle.
        SaveDataManager::SaveInt(TutorialManager::kFirstGameKey, 0);
        SaveDataManager::SaveInt(TutorialManager::kStepKey, 99001);
        BoardGrid board{};
        for (int r = 0; r < kBoardSize; ++r)
            for (int c = 0; c < kBoardSize; ++c) board[r][c] = (r + c) % 2 + 1;
        SaveDataManager::SaveString(TowerEndlessData::kFormationKey, BoardGrids::ToJson(board));
        engine::GameObject::Create("GameRoot")->AddComponent<GameCore>();
        Step(3);
        Core::Events::EventManager::Instance().Dispatch(Core::Events::EventType::OnGameStart, 1, false);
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
// speed (the board's shots reach the monster in some twelve frames).
struct DrawnRow {
    double meanMs = 0, bullets = 0, numbers = 0;
};
std::map<int, DrawnRow>& DrawnRows() {
    static std::map<int, DrawnRow> rows;
    return rows;
}

void BM_BattleFrameDrawn(benchmark::State& state) {
    const int axis = static_cast<int>(state.range(0));
    const float speedBuff = axis == 0 ? -1000.0f : axis == 35 ? 0.94f : 0.99f;
    BattleRun run(speedBuff, true, axis == 350 ? 0.55f * ShootBulletComponent::kBulletSpeed : 0.0f);
    BattleManager& battle = BattleManager::Instance();
    if (axis == 0) {
        // The first volley lands; from then on nothing is shot.
        for (int i = 0; i < 240 && !battle.bulletList.empty(); ++i) run.Step(1);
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
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        run.Step(1);
        bullets += battle.bulletList.size();
        numbers += numbersShown();
        painted += static_cast<double>(run.renderer->lastPaintedPixels());
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    drawn = run.renderer->framesDrawn() - drawnBefore;
    const double mean = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    // The state it measures: the bullets asked for, a board of 16, frames really drawn.
    const bool bulletsAsAsked = axis == 0 ? bullets == 0 : mean >= axis * 0.6 && mean <= axis * 2.0;
    if (battle.towerList.size() != 16 || !bulletsAsAsked || (frames >= 10 && drawn == 0) || !layers[0] || !layers[1]) {
        state.SkipWithError("not a full board with the bullets asked for, no damage-number layers, or nothing drawn");
        return;
    }
    DrawnRows()[axis] = {1000.0 * seconds / static_cast<double>(frames), mean,
                         static_cast<double>(numbers) / static_cast<double>(frames)};
    state.counters["bullets_in_flight"] = mean;
    state.counters["damage_numbers"] = static_cast<double>(numbers) / static_cast<double>(frames);
    state.counters["frames_drawn_share"] = static_cast<double>(drawn) / static_cast<double>(frames);
    state.counters["painted_share"] = painted / static_cast<double>(frames) / (750.0 * 1334.0);
}
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(35)->Arg(350)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The 350-bullet battle not drawn: what its logic alone costs (moves, hits, damage numbers'
// tweens, pools), against the drawn frame with none.
double& UndrawnMs() {
    static double ms = 0;
    return ms;
}
void BM_BattleFrameUndrawn350(benchmark::State& state) {
    BattleRun run(0.99f, false, 0.55f * ShootBulletComponent::kBulletSpeed);
    BattleManager& battle = BattleManager::Instance();
    std::size_t bullets = 0;
    std::int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        run.Step(1);
        bullets += battle.bulletList.size();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double mean = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    if (battle.towerList.size() != 16 || mean < 350 * 0.6) {
        state.SkipWithError("not a full board with some 350 bullets in flight");
        return;
    }
    UndrawnMs() = 1000.0 * seconds / static_cast<double>(frames);
    state.counters["bullets_in_flight"] = mean;
}
BENCHMARK(BM_BattleFrameUndrawn350)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Goals: with 350 bullets a frame costs at most twice the frame with none, and at most 8 ms.
void BM_BattleFrameDrawnRatios(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DrawnRows().size());
    auto& rows = DrawnRows();
    if (!rows.count(0) || !rows.count(350)) {
        state.SkipWithError("the drawn frames with 0 or 350 bullets were not measured");
        return;
    }
    for (const auto& [axis, row] : rows)
        std::printf("drawn battle frame, %.0f bullets in flight and %.0f damage numbers rising: %.3f ms (%.2f x the frame with none)\n",
                    row.bullets, row.numbers, row.meanMs, row.meanMs / rows[0].meanMs);
    if (UndrawnMs() > 0)
        std::printf("the 350-bullet battle not drawn (its logic alone): %.3f ms (%.2f x the drawn frame with none)\n",
                    UndrawnMs(), UndrawnMs() / rows[0].meanMs);
    const double ratio = rows[350].meanMs / rows[0].meanMs;
    std::printf("goal: 350 bullets <= 2 x none (%.2f) and <= 8 ms (%.3f ms): %s\n", ratio, rows[350].meanMs,
                ratio <= 2.0 && rows[350].meanMs <= 8.0 ? "holds" : "MISSED");
    state.counters["ratio_350_over_0"] = ratio;
}
BENCHMARK(BM_BattleFrameDrawnRatios)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
