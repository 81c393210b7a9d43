// The first frame of a screen: a fresh launch of a player past the tutorial (nothing cached,
// as at the window's start; the loading scene against the local game server, run in this
// process) drawn offscreen, timed frame by frame by the wall and by the CPU
// of all threads, until the start screen shows; then the workshop opened from its tab and a
// battle started on that launch. Each screen's first frame (the one at whose end it is
// shown) stands beside the frames that follow it on the same screen, the anchor of what the
// screen costs once built, and the frame budget at 60 fps.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "battle/BattleManager.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/SaveDataManager.h"
#include "economy/EconomyManager.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "panels/workshop/MiningPanel.h"
#include "startup/GameCore.h"
#include "startup/LoadScene.h"
#include "support/LocalServer.h"
#include "tutorial/TutorialManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLayer = "Dialog/DialogRoot/NormalUI/";
constexpr const char* kWorkshopTab = "Dialog/DialogRoot/NormalUI/StartPanel/bottom/toggle (3)";
constexpr const char* kWorkshopPage = "Dialog/DialogRoot/NormalUI/StartPanel/middle/MiningPanel(Clone)";

bool Shown(const std::string& path) {
    const engine::GameObject* o = engine::GameObject::FindGlobal(path);
    return o && !o->IsDestroyed() && o->activeInHierarchy();
}

struct Frame {
    double wallMs = 0, cpuMs = 0;
};
struct ScreenRow {
    Frame first, following;  // the screen's first frame; the mean of the 30 after it
    double launchMs = 0;     // start screen only: from the launch's first frame to its own, wall
    Frame heaviestBefore;    // start screen only: the loading screen's heaviest frame (by CPU)
    int runs = 0;
};
std::map<std::string, ScreenRow>& Rows() {
    static std::map<std::string, ScreenRow> rows;
    return rows;
}

// One launch: the game's root on a seeded store, stepped frame by frame.
struct Launch {
    LocalServer server;
    std::filesystem::path dir;
    std::unique_ptr<engine::Application> app;
    engine::OffscreenRenderer* renderer = nullptr;

    Launch() {
        engine::Log::SetStderrLevel(engine::LogLevel::Exception);
        if (!engine::Resources::Locate("ui_prefab/panel/MainPanel", ".json")) {
            std::fprintf(stderr, "bench_first_frames: the game's assets were not found (set ZORBITS_ASSETS_DIR)\n");
            std::exit(1);
        }
        if (!server.IsRunning()) {
            std::fprintf(stderr, "bench_first_frames: the local game server did not start\n");
            std::exit(1);
        }
        dir = std::filesystem::temp_directory_path() / ("zorbits-bench-first-frames-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Settings::Set(engine::Settings::kDataDir, dir.string());
        engine::Settings::Set(engine::Settings::kServerUrl, server.BaseUrl());
        engine::ApplicationConfig config;
        config.dataDir = dir;
        auto offscreen = engine::OffscreenRenderer::Create({750, 1334});
        if (!offscreen) {
            std::fprintf(stderr, "bench_first_frames: no offscreen renderer\n");
            std::exit(1);
        }
        renderer = offscreen.get();
        config.renderer = std::move(offscreen);
        app = std::make_unique<engine::Application>(std::move(config));
        SaveDataManager::Init();
        SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
        SaveDataManager::SaveInt(SaveKeys::TutorialStep, 99001);
        if (!SaveDataManager::Flush()) {
            std::fprintf(stderr, "bench_first_frames: the seeded save could not be written\n");
            std::exit(1);
        }
        SaveDataManager::ResetForTests();
        // What the game's entry point does.
        LoadScene::RegisterScene(app->scenes());
        app->scenes().Register(LoadScene::kMainSceneName, [] { engine::GameObject::Create("GameRoot")->AddComponent<GameCore>(); });
        app->scenes().OpenFirstScene(LoadScene::kSceneName);
    }
    ~Launch() {
        app.reset();
        SaveDataManager::ResetForTests();
        engine::Settings::Clear();
        std::filesystem::remove_all(dir);
    }
    Frame Step() {
        const bench::Stopwatch watch;
        app->Step(kFrame);
        return {1000.0 * watch.WallSeconds(), 1000.0 * watch.CpuSeconds()};
    }
    // Steps until `shown` holds after a frame (within 30 seconds; the loading scene waits for
    // the server): that frame, or a failure said on stderr. `wallBefore`: the wall time of the
    // frames before it; `heaviest`: the heaviest of them by CPU.
    Frame StepUntil(const std::function<bool()>& shown, const char* what, double* wallBefore = nullptr,
                    Frame* heaviest = nullptr) {
        double before = 0;
        Frame worst;
        const bench::Stopwatch limit;
        while (limit.WallSeconds() < 30.0) {
            const std::int64_t drawn = renderer->framesDrawn();
            const Frame f = Step();
            if (shown()) {
                if (renderer->framesDrawn() == drawn) {
                    std::fprintf(stderr, "bench_first_frames: %s was shown by a frame that drew nothing\n", what);
                    std::exit(1);
                }
                if (wallBefore) *wallBefore = before;
                if (heaviest) *heaviest = worst;
                return f;
            }
            before += f.wallMs;
            if (f.cpuMs > worst.cpuMs) worst = f;
        }
        std::fprintf(stderr, "bench_first_frames: %s was not shown within 30 seconds (scene %s)\n", what,
                     app->scenes().activeSceneName().c_str());
        if (const engine::GameObject* layer = engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"))
            for (std::size_t i = 0; i < layer->childCount(); ++i)
                if (const engine::GameObject* c = layer->GetChild(i)) std::fprintf(stderr, "  shown: %s %d\n", c->name().c_str(), c->activeInHierarchy());
        std::exit(1);
    }
    Frame Following(int frames = 30) {
        Frame sum;
        for (int i = 0; i < frames; ++i) {
            const Frame f = Step();
            sum.wallMs += f.wallMs / frames;
            sum.cpuMs += f.cpuMs / frames;
        }
        return sum;
    }
};

void Add(const std::string& screen, const Frame& first, const Frame& following, double launchMs = 0,
         const Frame& heaviestBefore = {}) {
    ScreenRow& row = Rows()[screen];
    const double n = row.runs;
    auto mean = [n](double& into, double x) { into = (into * n + x) / (n + 1); };
    mean(row.first.wallMs, first.wallMs);
    mean(row.first.cpuMs, first.cpuMs);
    mean(row.following.wallMs, following.wallMs);
    mean(row.following.cpuMs, following.cpuMs);
    mean(row.launchMs, launchMs);
    mean(row.heaviestBefore.wallMs, heaviestBefore.wallMs);
    mean(row.heaviestBefore.cpuMs, heaviestBefore.cpuMs);
    ++row.runs;
}

// One launch in this process: the start screen, then the workshop from its tab, then a battle.
// The three screens' frames (first, then the mean of those after it, wall and CPU) and the
// wall time from the launch's first frame to the start screen's, and the loading screen's
// heaviest frame (wall, CPU), into `out`.
void LaunchAndOpenTheScreens(double out[15]) {
    Launch launch;
    double before = 0;
    Frame loading;
    const Frame start =
        launch.StepUntil([] { return Shown(std::string(kLayer) + "StartPanel"); }, "the start screen", &before, &loading);
    const Frame startAfter = launch.Following();

    // The workshop, unlocked now as the game unlocks it (its mine made, then the mask stored):
    // unlocked at the launch, its tutorial would take the player into a battle first.
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::FeatureUnlocked>(FunctionType::mining);
    SaveDataManager::SaveInt("UnlockProgress", 1 << static_cast<int>(FunctionType::mining));
    if (!EconomyManager::Instance().mining()) {
        std::fprintf(stderr, "bench_first_frames: the workshop's unlock made no mine\n");
        std::exit(1);
    }
    engine::GameObject* tab = engine::GameObject::FindGlobal(kWorkshopTab);
    engine::Toggle* toggle = tab ? tab->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) {
        std::fprintf(stderr, "bench_first_frames: the start screen has no workshop tab\n");
        std::exit(1);
    }
    toggle->SetIsOn(true);
    const Frame workshop = launch.StepUntil(
        [] {
            const engine::GameObject* page = Shown(kWorkshopPage) ? engine::GameObject::FindGlobal(kWorkshopPage) : nullptr;
            const MiningPanel* panel = page ? page->GetComponent<MiningPanel>() : nullptr;
            return panel && panel->factoriesRoot.Get() && panel->factoriesRoot.Get()->childCount() > 0;
        },
        "the workshop with its factories");
    const Frame workshopAfter = launch.Following();

    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::OnGameStart>(1, false);
    const Frame battle = launch.StepUntil(
        [] { return Shown(std::string(kLayer) + "MainPanel") && !BattleManager::Instance().towerList.empty(); },
        "the battle screen with its Zorbits");
    const Frame battleAfter = launch.Following();
    const Frame all[] = {start, startAfter, workshop, workshopAfter, battle, battleAfter};
    for (int i = 0; i < 6; ++i) {
        out[2 * i] = all[i].wallMs;
        out[2 * i + 1] = all[i].cpuMs;
    }
    out[12] = before + start.wallMs;
    out[13] = loading.wallMs;
    out[14] = loading.cpuMs;
}

// Each iteration a launch in a process of its own (forked), as fresh as the window's: nothing
// cached, no singleton of an earlier launch.
void BM_FirstFramesOfAFreshLaunch(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            double out[15] = {};
            LaunchAndOpenTheScreens(out);
            const bool sent = ::write(fds[1], out, sizeof out) == static_cast<ssize_t>(sizeof out);
            std::fflush(nullptr);
            ::_exit(sent ? 0 : 1);
        }
        ::close(fds[1]);
        double in[15] = {};
        std::size_t got = 0;
        while (child > 0 && got < sizeof in) {
            const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(in) + got, sizeof in - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fds[0]);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            got != sizeof in) {
            state.SkipWithError("a launch did not reach its screens (said above)");
            return;
        }
        Add("start screen", {in[0], in[1]}, {in[2], in[3]}, in[12], {in[13], in[14]});
        Add("workshop", {in[4], in[5]}, {in[6], in[7]});
        Add("battle screen", {in[8], in[9]}, {in[10], in[11]});
    }
}
BENCHMARK(BM_FirstFramesOfAFreshLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goals: the start screen's first frame within one frame at 60 fps (16.7 ms), every other
// screen's within two (33 ms), by the CPU of all threads and by the wall.
void BM_FirstFramesGoals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Rows().size());
    auto& rows = Rows();
    for (const char* screen : {"start screen", "workshop", "battle screen"})
        if (!rows.count(screen) || rows[screen].runs == 0) {
            state.SkipWithError("a screen the goals compare was not measured");
            return;
        }
    for (const auto& [screen, row] : rows) {
        std::printf("%s, first frame: %.2f ms wall, %.2f ms CPU of all threads; the frames after it: %.2f ms wall, %.2f ms "
                    "CPU (first %.1f x by CPU)",
                    screen.c_str(), row.first.wallMs, row.first.cpuMs, row.following.wallMs, row.following.cpuMs,
                    row.first.cpuMs / std::max(row.following.cpuMs, 1e-6));
        if (row.launchMs > 0)
            std::printf("; from the launch's first frame to it %.1f ms wall; the loading screen's heaviest frame before it "
                        "%.2f ms CPU, %.2f ms wall",
                        row.launchMs, row.heaviestBefore.cpuMs, row.heaviestBefore.wallMs);
        std::printf(" (%d launches)\n", row.runs);
    }
    auto holds = [&](const char* screen, double budget) {
        const ScreenRow& row = rows[screen];
        const bool ok = std::max(row.first.cpuMs, row.first.wallMs) <= budget;
        std::printf("goal: %s's first frame <= %.1f ms (%.2f ms CPU, %.2f ms wall): %s\n", screen, budget, row.first.cpuMs,
                    row.first.wallMs, ok ? "holds" : "MISSED");
    };
    holds("start screen", 1000.0 / 60.0);
    // What the start screen's opening frame no longer does moves into the loading screen's
    // waiting frames, each of which stays within one frame.
    const Frame& loading = rows["start screen"].heaviestBefore;
    std::printf("goal: the loading screen's heaviest frame <= %.1f ms (%.2f ms CPU, %.2f ms wall): %s\n", 1000.0 / 60.0,
                loading.cpuMs, loading.wallMs, std::max(loading.cpuMs, loading.wallMs) <= 1000.0 / 60.0 ? "holds" : "MISSED");
    holds("workshop", 2000.0 / 60.0);
    holds("battle screen", 2000.0 / 60.0);
}
BENCHMARK(BM_FirstFramesGoals)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
