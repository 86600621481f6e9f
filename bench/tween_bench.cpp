// Cost of the tween phase of one frame: 800 live tweens spread over 1,000 scene objects
// (the match-3 level reserves room for 800), and the cost of starting and finishing tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

struct TweenScene {
    Engine engine;
    TweenModule& tweens = engine.AddModule<TweenModule>(800);
    std::vector<Transform*> objects;
    float value = 0;

    explicit TweenScene(int liveTweens) {
        for (int i = 0; i < 1000; ++i) objects.push_back(GameObject::Create("Piece")->transform());
        for (int i = 0; i < liveTweens; ++i) {
            Transform& t = *objects[static_cast<std::size_t>(i) % objects.size()];
            switch (i % 4) {
                case 0: Tweens::Move(t, {1.0f * i, 2, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
                case 1: Tweens::Scale(t, 1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
                case 2: Tweens::Rotate(t, 360, 2.0f).SetLoops(-1).SetEase(Ease::Linear); break;
                default: Tweens::Value(0, 1, 0.9f, [this](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo); break;
            }
        }
        engine.Frame(1.0f / 60.0f);  // all started
    }
};

void BM_TweenPhase800Live(benchmark::State& state) {
    TweenScene scene(800);
    for (auto _ : state) {
        scene.tweens.OnDelayedCalls();
        benchmark::DoNotOptimize(scene.value);
    }
    state.counters["tweens"] = scene.tweens.ActiveCount();
}
BENCHMARK(BM_TweenPhase800Live)->Unit(benchmark::kMicrosecond);

// The whole frame loop around it, with 1,000 objects in the scene.
void BM_EngineFrame800TweensOn1000Objects(benchmark::State& state) {
    TweenScene scene(800);
    for (auto _ : state) scene.engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EngineFrame800TweensOn1000Objects)->Unit(benchmark::kMicrosecond);

// 100 short moves started every frame (pieces falling into place): pooled slots, no growth.
void BM_Start100MovesPerFrame(benchmark::State& state) {
    TweenScene scene(0);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            Tweens::Move(*scene.objects[next], {0, -1, 0}, 0.1f).SetRelative();
            next = (next + 1) % scene.objects.size();
        }
        scene.engine.Frame(1.0f / 60.0f);
    }
    state.counters["capacity"] = scene.tweens.capacity();
}
BENCHMARK(BM_Start100MovesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
