// Engine core costs: a headless frame of a busy scene, and the routine scheduler.
#include <benchmark/benchmark.h>

#include "platform/engine/AllEngine.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

// 1,000 objects with a component each and 800 live tweens: one headless frame.
void BM_HeadlessFrame1000Objects800Tweens(benchmark::State& state) {
    Engine engine;
    engine.AddModule<TweenModule>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Obj" + std::to_string(i));
        go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    for (int i = 0; i < 800; ++i) {
        Tweens::Move(*objects[static_cast<size_t>(i)]->transform(), Vector3{5, 5, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame1000Objects800Tweens)->Unit(benchmark::kMicrosecond);

struct Host : Component {
    int finished = 0;
    Routine Short() {
        co_await NextFrame();
        ++finished;
    }
};

// Starting 10,000 routines and running them to their end.
void BM_Start10000RoutinesToTheirEnd(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) host->StartCoroutine(host->Short());
        engine.Frame(1.0f / 60);
        engine.Frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(host->finished);
}
BENCHMARK(BM_Start10000RoutinesToTheirEnd)->Unit(benchmark::kMillisecond);

}  // namespace
