// The hero mode: a physics step with 300 water and lava drops in their basins (with the drops'
// own contact scripts), the liquid drawing of them at 720x1280, and whole solver plays per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "hero/HeroLevelAsset.h"
#include "platform/driver/LaunchOptions.h"
#include "platform/driver/PlatformAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/HeroSolver.h"

namespace {

using namespace engine;

struct Basins {
    std::unique_ptr<Engine> engine;
    PhysicsModule* physics = nullptr;
    RenderModule* render = nullptr;

    Basins() : engine(std::make_unique<Engine>()) {
        render = &engine->AddModule<RenderModule>(RenderModule::Offscreen(720, 1280));
        physics = &engine->AddModule<PhysicsModule>();
        InstallAssetProviders();
        Glintfield::HeroGame::HeroLevelAsset::RegisterTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 8;
        auto wall = [](Vector2 at, Vector2 size) {
            GameObject* g = GameObject::Create("Wall");
            g->transform()->SetPosition(at);
            g->AddComponent<BoxCollider2D>()->set_size(size);
        };
        // Two basins side by side, so water and lava pile up without turning into stone.
        for (const float x : {-2.25f, 2.25f}) {
            wall({x, -6}, {4.3f, 0.4f});
            wall({x - 2.1f, -2}, {0.3f, 8});
            wall({x + 2.1f, -2}, {0.3f, 8});
        }
        for (int group = 0; group < 2; ++group) {
            auto* r = GameObject::Create("Liquid")->AddComponent<LiquidRenderer>();
            r->group = group;
            for (int i = 0; i < 150; ++i) {
                const float x = (group == 0 ? -2.25f : 2.25f) - 1.7f + 0.34f * static_cast<float>(i % 11) + 0.01f * static_cast<float>(i % 3);
                GameObject* d = Prefabs::Instantiate(group == 0 ? "Hero/WaterDrop" : "Hero/LavaDrop", {x, -5.5f + 0.34f * static_cast<float>(i / 11), 0});
                d->transform()->SetLocalScale({0.45f, 0.45f, 1});
            }
        }
        // Settled: the drops lie in their basins as they do in a level at rest.
        for (int i = 0; i < 100; ++i) physics->Step(0.02f);
    }
};

void BM_HeroLiquidStep_300Drops(benchmark::State& state) {
    Basins b;
    for (auto _ : state) b.physics->Step(0.02f);
    state.counters["touching"] = static_cast<double>(b.physics->touchingPairCount());
}

void BM_HeroLiquidDrawnFrame_300Drops(benchmark::State& state) {
    Basins b;
    for (auto _ : state) b.render->DrawFrame();
    std::size_t cells = 0;
    for (auto* r : b.engine->FindObjectsOfType<LiquidRenderer>()) cells += r->filledCells();
    state.counters["filledCells"] = static_cast<double>(cells);
}

// One whole play of hero level 1 through the game, per iteration (the solver's unit of work).
void BM_HeroSolverPlays(benchmark::State& state) {
    LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    int plays = 0;
    for (auto _ : state) {
        const auto r = Glintfield::Scenes::HeroSolver::Solve(options, 1);
        plays += r.orders + 1;
        benchmark::DoNotOptimize(r.wins.size());
    }
    state.counters["plays_per_second"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_HeroLiquidStep_300Drops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroLiquidDrawnFrame_300Drops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroSolverPlays)->Unit(benchmark::kMillisecond)->Iterations(2);
