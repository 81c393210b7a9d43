// Speed of the animation and physics phases: a frame of many running tweens, and the
// trigger-contact pass over a battlefield's worth of colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchMain.h"
#include "engine/anim/TweenSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Application.h"

namespace {

// Goal: 5,000 running tweens stepped in one frame within 1 ms.
void BM_Step5000Tweens(benchmark::State& state) {
    engine::Application app;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 5000; ++i) {
        auto* o = engine::GameObject::Create("T" + std::to_string(i));
        objects.push_back(o);
        // A mix of the kinds the screens use; long enough to run through the benchmark.
        switch (i % 4) {
            case 0: engine::Tweens::MoveLocalY(o, 100.0f, 1.0e6f); break;
            case 1: engine::Tweens::MoveLocal(o, {50.0f, 80.0f}, 1.0e6f).SetEase(engine::Ease::OutBack); break;
            case 2: engine::Tweens::ScaleTo(o, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
            default: engine::Tweens::ShakePosition(o, 1.0e3f, 3.0f); break;
        }
    }
    auto* tweens = engine::TweenSystem::Get();
    tweens->Step(1.0 / 60.0, 1.0 / 60.0);  // first play reads the start values
    for (auto _ : state) tweens->Step(1.0 / 60.0, 1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(tweens->ActiveCount());
}
BENCHMARK(BM_Step5000Tweens)->Unit(benchmark::kMicrosecond);

// Goal: the contact pass over 200 colliders within 0.2 ms per frame.
void BM_Contacts200Colliders(benchmark::State& state) {
    engine::Application app;
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(0.0f, 750.0f), y(0.0f, 1334.0f);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        auto* o = engine::GameObject::Create("C" + std::to_string(i));
        o->transform().SetLocalPosition({x(random), y(random)});
        if (i % 2 == 0) {
            o->AddComponent<engine::BoxCollider2D>()->size = {60.0f, 60.0f};
        } else {
            o->AddComponent<engine::CircleCollider2D>()->radius = 12.0f;
        }
        objects.push_back(o);
    }
    auto* physics = engine::PhysicsSystem::Get();
    int frame = 0;
    for (auto _ : state) {
        // Bullets fly: a tenth of the colliders move every frame, so contacts come and go.
        for (int i = frame % 10; i < 200; i += 10) {
            auto& t = objects[static_cast<std::size_t>(i)]->transform();
            t.SetLocalPosition({t.localPosition().x, std::fmod(t.localPosition().y + 7.0f, 1334.0f)});
        }
        ++frame;
        physics->Step();
    }
    state.counters["contacts"] = static_cast<double>(physics->contactCount());
}
BENCHMARK(BM_Contacts200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

ZB_BENCHMARK_MAIN()
