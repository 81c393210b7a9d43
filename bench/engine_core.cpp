// Speed of the engine core: a frame over many components, building a template, a path lookup.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "BenchMain.h"
#include "engine/assets/Template.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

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

}  // namespace

ZB_BENCHMARK_MAIN()
