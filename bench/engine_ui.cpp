// Speed of the UI: drawing a full 750 × 1334 frame offscreen (300 images, 100 cached texts),
// against a frame's memory copy measured in the same run, and rebuilding the layout of a 100-item grid; making the pictures that stand in for art the
// first time a screen shows them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/assets/IconSet.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpritePlaceholders.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/render/sdl/BandPool.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

void Quiet() { Log::SetStderrLevel(LogLevel::Error); }

// Mean milliseconds of the full repaint (by the wall and by the CPU of all threads, on as many
// threads as the painter takes and on one) and of the memory copy, for the ratios at the end.
struct Repaint {
    double wallMs = 0, cpuMs = 0;
};
Repaint& FullRepaint(bool oneThread) {
    static Repaint rows[2];
    return rows[oneThread ? 1 : 0];
}
Repaint& Copy() {
    static Repaint row;
    return row;
}

GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    return canvas;
}

// A battle-like screen: a background, 299 sprites (tiles, icons, buttons) of 60 to 120
// units, and 100 short labels whose glyphs are already cached.
// With `threads` 1 the frame is blended on the calling thread alone (the figure before the
// bands); 0: on as many threads as the painter takes.
void OffscreenFrame300Images100Texts(benchmark::State& state, int threads) {
    Quiet();
    ApplicationConfig config;
    config.renderer = OffscreenRenderer::Create({750, 1334});
    auto* renderer = static_cast<OffscreenRenderer*>(config.renderer.get());
    renderer->SetPainterThreads(threads);
    Application app(std::move(config));
    GameObject* canvas = MakeCanvas();
    auto add = [&](const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = GameObject::CreateUI(name, canvas);
        o->rectTransform()->SetAnchoredPosition(pos);
        o->rectTransform()->SetSizeDelta(size);
        return o;
    };
    add("bg", {0, 0}, {750, 1334})->AddComponent<Image>()->SetSpritePath("image/bg/G2");
    const char* sprites[] = {"image/tower/03", "image/tower/11", "ui/button/yellow", "image/buffUI/7", "ui/panel/light"};
    for (int i = 0; i < 299; ++i) {
        const float size = 60.0f + (i % 7) * 10.0f;
        auto* img = add("img" + std::to_string(i), {-330.0f + (i % 12) * 60.0f, -620.0f + (i / 12) * 50.0f}, {size, size})->AddComponent<Image>();
        img->SetSpritePath(sprites[i % 5]);
        if (i % 5 >= 2) img->SetType(ImageType::Sliced);
    }
    for (int i = 0; i < 100; ++i) {
        auto* t = add("txt" + std::to_string(i), {-280.0f + (i % 5) * 140.0f, -600.0f + (i / 5) * 60.0f}, {140, 40})->AddComponent<Text>();
        t->SetFontSize(24);
        t->SetText("金币" + std::to_string(1000 + i * 37));
        t->SetAlignment(TextAnchor::MiddleCenter);
    }
    app.Step(1.0 / 60.0);  // builds the meshes and uploads the textures
    std::int64_t n = 0;
    const bench::Stopwatch watch;
    for (auto _ : state) {
        UiSystem::UpdateNow();
        renderer->DrawNow();
        ++n;
    }
    const double wall = watch.WallSeconds(), cpu = watch.CpuSeconds();
    // The state it measures: a pass draws the whole screen, 400 commands.
    if (renderer->lastPaintedPixels() < 750 * 1334 || renderer->lastDrawList().commands.size() < 400) {
        state.SkipWithError("a pass did not repaint the whole screen with every picture");
        return;
    }
    FullRepaint(threads == 1) = {1000.0 * wall / static_cast<double>(n), 1000.0 * cpu / static_cast<double>(n)};
    state.counters["threads"] = threads == 0 ? BandPool::Shared().threads() : threads;
    state.counters["cpu_ms_all_threads"] = 1000.0 * cpu / static_cast<double>(n);
}
void BM_OffscreenFrame300Images100Texts(benchmark::State& state) { OffscreenFrame300Images100Texts(state, 0); }
void BM_OffscreenFrame300Images100TextsOneThread(benchmark::State& state) { OffscreenFrame300Images100Texts(state, 1); }
BENCHMARK(BM_OffscreenFrame300Images100Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame300Images100TextsOneThread)->Unit(benchmark::kMillisecond);

// The anchor: one 750 × 1334 frame of 32-bit pixels copied in memory.
void BM_FrameMemoryCopy(benchmark::State& state) {
    std::vector<std::uint32_t> from(750 * 1334, 0xFF203040u), to(750 * 1334);
    std::int64_t n = 0;
    const bench::Stopwatch watch;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++n;
    }
    Copy() = {1000.0 * watch.WallSeconds() / static_cast<double>(n), 1000.0 * watch.CpuSeconds() / static_cast<double>(n)};
}
BENCHMARK(BM_FrameMemoryCopy)->Unit(benchmark::kMicrosecond);

// Goal: a full repaint costs, by the CPU of all threads, at most four frames' memory copies.
void BM_FullRepaintOverMemoryCopy(benchmark::State& state) {
    // (Not the figures themselves: DoNotOptimize may hand a double back through a register.)
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    const Repaint &pool = FullRepaint(false), &one = FullRepaint(true), &copy = Copy();
    if (pool.cpuMs <= 0 || one.cpuMs <= 0 || copy.cpuMs <= 0) {
        state.SkipWithError("the full repaint or the memory copy was not measured");
        return;
    }
    std::printf("full repaint %.3f ms wall, %.3f ms CPU of all threads; on one thread %.3f ms wall, %.3f ms CPU; "
                "a frame's memory copy %.3f ms\n",
                pool.wallMs, pool.cpuMs, one.wallMs, one.cpuMs, copy.cpuMs);
    const double ratio = pool.cpuMs / copy.cpuMs;
    std::printf("goal: full repaint's CPU <= 4 x the copy's (%.1f; by the wall %.1f): %s\n", ratio, pool.wallMs / copy.wallMs,
                ratio <= 4 ? "holds" : "MISSED");
    state.counters["cpu_ratio"] = ratio;
}
BENCHMARK(BM_FullRepaintOverMemoryCopy)->Iterations(1);

// A full rebuild of a 10-column grid of 100 cells, each with an image and a label.
void BM_GridLayoutRebuild100Items(benchmark::State& state) {
    Quiet();
    Application app;
    GameObject* canvas = MakeCanvas();
    GameObject* grid = GameObject::CreateUI("Grid", canvas);
    grid->rectTransform()->SetSizeDelta({750, 1000});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({70, 90});
    g->SetSpacing({4, 4});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(10);
    grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 100; ++i) {
        GameObject* cell = GameObject::CreateUI("cell" + std::to_string(i), grid);
        cell->AddComponent<Image>();
        GameObject::CreateUI("label", cell)->AddComponent<Text>()->SetText(std::to_string(i));
    }
    app.Step(1.0 / 60.0);
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
}
BENCHMARK(BM_GridLayoutRebuild100Items)->Unit(benchmark::kMicrosecond);

// One Zorbit tile (128 × 128, its number outlined), as the synthesis page makes twenty of them
// when it first opens.
void BM_PlaceholderTile(benchmark::State& state) {
    Quiet();
    Application app;
    if (!SpritePlaceholders::Draw("image/tower/12")) {
        state.SkipWithError("no rule makes image/tower/12: the game's assets were not found");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(SpritePlaceholders::Draw("image/tower/12"));
}
BENCHMARK(BM_PlaceholderTile)->Unit(benchmark::kMicrosecond);

// A screen of 200 pictures of the icon set (currencies, tabs, skills, monsters) at 40 to 130
// units, each drawn at its size on the screen once before the measured frames; with the set
// removed (`installed` false) the same images show their drawn stand-ins: the anchor.
void OffscreenFrameOfIcons(benchmark::State& state, bool installed) {
    Quiet();
    IconSet::SetSearchPaths(installed ? IconSet::DefaultSearchPaths() : std::vector<std::filesystem::path>{});
    SpritePlaceholders::Reload();
    Resources::ClearCache();
    ApplicationConfig config;
    config.renderer = OffscreenRenderer::Create({750, 1334});
    auto* renderer = static_cast<OffscreenRenderer*>(config.renderer.get());
    Application app(std::move(config));
    if (SpritePlaceholders::Describe("image/金币高清").iconDrawn != installed) {
        state.SkipWithError(installed ? "the icon set is not installed: run scripts/setup" : "the icon set was not removed");
        return;
    }
    GameObject* canvas = MakeCanvas();
    const char* sprites[] = {"image/金币高清", "image/fushi", "ui/icon/fight", "ui/icon/power", "image/buffUI/3",
                             "image/monster/A01", "image/monster/C04", "image/kejiUI/kj_gj", "image/RankGift/礼盒1", "ui/icon/lock"};
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::CreateUI("icon" + std::to_string(i), canvas);
        o->rectTransform()->SetAnchoredPosition({-330.0f + (i % 12) * 60.0f, -620.0f + (i / 12) * 75.0f});
        const float size = 40.0f + (i % 10) * 10.0f;
        o->rectTransform()->SetSizeDelta({size, size});
        o->AddComponent<Image>()->SetSpritePath(sprites[i % 10]);
    }
    app.Step(1.0 / 60.0);  // draws every picture at its size and uploads it
    for (auto _ : state) {
        UiSystem::UpdateNow();
        renderer->DrawNow();
    }
    IconSet::SetSearchPaths(IconSet::DefaultSearchPaths());
    SpritePlaceholders::Reload();
}
void BM_OffscreenFrame200IconsOfTheSet(benchmark::State& state) { OffscreenFrameOfIcons(state, true); }
void BM_OffscreenFrame200StandInIcons(benchmark::State& state) { OffscreenFrameOfIcons(state, false); }
BENCHMARK(BM_OffscreenFrame200IconsOfTheSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame200StandInIcons)->Unit(benchmark::kMillisecond);

// One icon of the set drawn at 96 × 96, as a picture is the first time a size of it shows;
// beside BM_PlaceholderTile, a stand-in drawn in code.
void BM_IconOfTheSet96(benchmark::State& state) {
    Quiet();
    Application app;
    SpritePlaceholders::Describe("image/金币高清");  // opens the set with the icons the rules name
    if (!IconSet::Draw("coin", 96, 96)) {
        state.SkipWithError("the icon set is not installed: run scripts/setup");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(IconSet::Draw("coin", 96, 96));
}
BENCHMARK(BM_IconOfTheSet96)->Unit(benchmark::kMicrosecond);

// Reading the set's icons the rules name, once at start-up.
void BM_OpenTheIconSet(benchmark::State& state) {
    Quiet();
    Application app;
    SpritePlaceholders::Describe("image/金币高清");
    if (!IconSet::IsOpen()) {
        state.SkipWithError("the icon set is not installed: run scripts/setup");
        return;
    }
    for (auto _ : state) {
        SpritePlaceholders::Reload();
        benchmark::DoNotOptimize(SpritePlaceholders::Describe("image/金币高清"));
    }
    if (!IconSet::IsOpen()) state.SkipWithError("the icon set did not open again");
}
BENCHMARK(BM_OpenTheIconSet)->Unit(benchmark::kMillisecond);

}  // namespace

ZB_BENCHMARK_MAIN()
