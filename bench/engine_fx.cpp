// Speed of the animation and physics phases: a frame of many running tweens, and the
// trigger-contact pass over a battlefield's worth of colliders, scattered and in a battle's
// columns of shots.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchMain.h"
#include "battle/BattleViews.h"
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
    state.counters["us_per_collider"] = benchmark::Counter(200.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_Contacts200Colliders)->Unit(benchmark::kMicrosecond);

// The most contacts a frame of the column streams had, and their colliders, for the goal.
struct Contacts {
    std::size_t most = 0, colliders = 0;
};
Contacts& ColumnContacts() {
    static Contacts contacts;
    return contacts;
}

// A battle's shots: four Zorbits' columns of 250 bullets each (the game's bullet views, on
// their layer, kept apart as the game keeps them), each close behind the one before it, flying
// up into one monster. Goal: no more contacts than bullets and monsters (each bullet touches
// at most the monster), at a cost per collider like the scattered pass's.
void BM_ContactsOfFourColumnStreams1000Bullets(benchmark::State& state) {
    engine::Application app;
    BattleViews::KeepBulletsApart();
    constexpr int kColumns = 4, kEach = 250;
    constexpr float kGap = 5.0f, kTop = 1100.0f;  // a bullet's circle is 24 wide
    auto* monster = engine::GameObject::Create("Monster");
    monster->transform().SetLocalPosition({375.0f, kTop + 60.0f});
    monster->AddComponent<engine::BoxCollider2D>()->size = {220.0f, 220.0f};
    std::vector<engine::GameObject*> bullets;
    for (int i = 0; i < kColumns * kEach; ++i) {
        auto* o = engine::GameObject::Create("B" + std::to_string(i));
        o->transform().SetLocalPosition({285.0f + 60.0f * static_cast<float>(i % kColumns), kGap * static_cast<float>(i / kColumns)});
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->radius = 12.0f;
        c->layer = BattleViews::kBulletLayer;
        bullets.push_back(o);
    }
    auto* physics = engine::PhysicsSystem::Get();
    std::size_t most = 0;
    for (auto _ : state) {
        // Every bullet climbs; one that reaches the monster's far side starts again at the bottom.
        for (engine::GameObject* o : bullets) {
            auto& t = o->transform();
            const float y = t.localPosition().y + 7.0f;
            t.SetLocalPosition({t.localPosition().x, y > kTop + 160.0f ? y - kGap * kEach : y});
        }
        physics->Step();
        most = std::max(most, physics->contactCount());
    }
    const std::size_t colliders = bullets.size() + 1;
    if (physics->colliderCount() != colliders) {
        state.SkipWithError("the bullets and the monster were not all registered");
        return;
    }
    ColumnContacts() = {most, colliders};
    state.counters["contacts_most"] = static_cast<double>(most);
    state.counters["us_per_collider"] = benchmark::Counter(static_cast<double>(colliders), benchmark::Counter::kIsIterationInvariantRate |
                                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContactsOfFourColumnStreams1000Bullets)->Unit(benchmark::kMicrosecond);

void BM_ContactsGoal(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ColumnContacts().most);
    const Contacts& c = ColumnContacts();
    if (c.colliders == 0) {
        state.SkipWithError("the column streams were not measured");
        return;
    }
    std::printf("contacts of %zu bullets in four columns and one monster: at most %zu a frame (goal <= %zu): %s\n",
                c.colliders - 1, c.most, c.colliders, c.most <= c.colliders ? "holds" : "MISSED");
}
BENCHMARK(BM_ContactsGoal)->Iterations(1);

}  // namespace

ZB_BENCHMARK_MAIN()
