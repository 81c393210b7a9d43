// Speed of the engine core: a frame over many components, building a template, a path lookup,
// a setting read every frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "BenchMain.h"
#include "engine/assets/Template.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace {

struct Idle : engine::Component {
    void Update() override {}
    void LateUpdate() override {}
};

struct Cell : engine::Component {
    int level = 0;
    std::string label;
    engine::Ref<engine::GameObject> icon;
    static void Describe(engine::ComponentDescriptor& d) {
        d.Field("level", &Cell::level).Field("label", &Cell::label).Ref("icon", &Cell::icon);
    }
};

void Quiet() { engine::Log::SetStderrLevel(engine::LogLevel::Error); }

// One frame with 2,000 active components whose hooks do nothing.
void BM_FrameOver2000Components(benchmark::State& state) {
    Quiet();
    engine::Application app;
    for (int i = 0; i < 2000; ++i) engine::GameObject::Create("o" + std::to_string(i))->AddComponent<Idle>();
    app.Step(1.0 / 60.0);  // Start
    for (auto _ : state) app.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOver2000Components)->Unit(benchmark::kMicrosecond);

// A template of 200 objects: 1 root, 19 rows of 1 + 9 cells (each cell with a component, a
// field set and a ref to its icon child).
nlohmann::json Template200() {
    nlohmann::json rows = nlohmann::json::array();
    int count = 1;
    for (int r = 0; r < 19; ++r) {
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < 4; ++c) {
            cells.push_back({{"name", "cell" + std::to_string(c)},
                             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {80, 80}}}},
                             {"components", {{{"type", "BenchCell"}, {"level", c}, {"label", "格子"}, {"refs", {{"icon", "icon"}}}}}},
                             {"children", {{{"name", "icon"}, {"rect", {{"size", {40, 40}}}}}}}});
            count += 2;
        }
        cells.push_back({{"name", "pad"}});
        ++count;
        rows.push_back({{"name", "row" + std::to_string(r)}, {"rect", {{"size", {750, 90}}}}, {"children", cells}});
        ++count;
    }
    if (count != 191) throw std::logic_error("template size changed");
    for (; count < 200; ++count) rows.push_back({{"name", "extra" + std::to_string(count)}});
    return {{"name", "Panel"}, {"rect", {{"size", {750, 1334}}}}, {"children", rows}};
}

void BM_InstantiateTemplateOf200Objects(benchmark::State& state) {
    Quiet();
    engine::RegisterComponent<Cell>("BenchCell");
    engine::Application app;
    auto tpl = engine::Template::FromJson(Template200(), "bench/Panel");
    engine::GameObject* parent = engine::GameObject::CreateUI("Canvas");
    for (auto _ : state) {
        engine::GameObject* panel = engine::Instantiate(*tpl, parent);
        benchmark::DoNotOptimize(panel);
        state.PauseTiming();
        if (!panel) state.SkipWithError("template did not build");
        engine::Destroy(panel);
        app.world().FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplateOf200Objects)->Unit(benchmark::kMicrosecond);

// Five segments, ten siblings at each level, the wanted one always last.
void BM_FindFiveSegmentPath(benchmark::State& state) {
    Quiet();
    engine::Application app;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* level = root;
    std::string path;
    for (int depth = 0; depth < 5; ++depth) {
        engine::GameObject* next = nullptr;
        for (int i = 0; i < 10; ++i) next = engine::GameObject::Create("节点 " + std::to_string(depth) + "-" + std::to_string(i), level);
        path += (depth ? "/" : "") + next->name();
        level = next;
    }
    for (auto _ : state) benchmark::DoNotOptimize(root->Find(path));
    if (root->Find(path) != level) state.SkipWithError("path not found");
}
BENCHMARK(BM_FindFiveSegmentPath)->Unit(benchmark::kNanosecond);

// The safe area reads the notch height on every frame. Its value may be anything the player or
// a launcher put there: a read of a value of 50 MB that is not a number costs what a read of
// "x" does (each gives the default, told of once).
struct NotchReads {
    double shortNs = 0;
    double hugeNs = 0;
};
NotchReads& Notch() {
    static NotchReads reads;
    return reads;
}

// Mean nanoseconds of CPU of one read of the notch height set to `value`; -1 when the read does not
// give `expected` (the value was not set as asked).
double TimeNotchReads(benchmark::State& state, std::string value, int expected) {
    using engine::Settings;
    Quiet();
    Settings::Set(Settings::kNotchHeight, std::move(value));
    std::int64_t reads = 0;
    bool right = true;
    bench::Stopwatch watch;
    for (auto _ : state) {
        const int height = Settings::GetInt(Settings::kNotchHeight, 0);
        right = right && height == expected;
        benchmark::DoNotOptimize(height);
        ++reads;
    }
    const double ns = watch.CpuSeconds() * 1e9;
    Settings::Clear();
    if (!right || reads == 0) {
        state.SkipWithError("the notch height read did not give the value set");
        return -1;
    }
    return ns / double(reads);
}

void BM_NotchHeightReadOfAShortValue(benchmark::State& state) { Notch().shortNs = TimeNotchReads(state, "x", 0); }
BENCHMARK(BM_NotchHeightReadOfAShortValue)->Unit(benchmark::kNanosecond);

void BM_NotchHeightReadOf50MB(benchmark::State& state) {
    std::string huge(50u << 20, '9');
    huge += 'x';  // not a number: the default, 0
    const std::size_t size = huge.size();
    Notch().hugeNs = TimeNotchReads(state, std::move(huge), 0);
    state.counters["value_bytes"] = double(size);
}
BENCHMARK(BM_NotchHeightReadOf50MB)->Unit(benchmark::kNanosecond);

// Goal: a read of the 50 MB value costs at most twice a read of "x".
void BM_NotchHeightReadRatio(benchmark::State& state) {
    // A value, not the figure itself: the library's barrier may scribble over a double it is given.
    for (auto _ : state) benchmark::DoNotOptimize(Notch().shortNs > 0);
    const NotchReads& n = Notch();
    if (n.shortNs <= 0 || n.hugeNs <= 0) {
        state.SkipWithError("the notch height reads were not measured");
        return;
    }
    const double ratio = n.hugeNs / n.shortNs;
    state.counters["huge_over_short"] = ratio;
    std::printf("notch height read: %.1f ns on \"x\", %.1f ns on a 50 MB value: ratio %.2f (goal <= 2) %s\n",
                n.shortNs, n.hugeNs, ratio, ratio <= 2 ? "holds" : "MISSED");
}
BENCHMARK(BM_NotchHeightReadRatio)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
