// The real match-3 level scene: one headless logic frame while a level waits for a move, the same
// scene drawn offscreen at the game's 720x1280, and the bot's plays per second over every shipped
// level (one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "match3/level/LoadingManager.h"
#include "platform/render/RenderModule.h"
#include "scenes/Autoplay.h"
#include "scenes/GameHost.h"
#include "scenes/Match3Glue.h"

// Every allocation of the benchmark program is counted, so a frame can report how many it made.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Glintfield::Scenes::GameHost;

// A headless game on a memory save with level `level` in play; null when it cannot start.
std::unique_ptr<GameHost> LevelInPlayHost(int level, benchmark::State& state) {
    Glintfield::Scenes::HostConfig config;
    config.options.headless = true;
    config.options.seed = 1;
    config.memoryStore = true;
    auto host = std::make_unique<GameHost>(config);
    std::string error;
    if (!host->ok()) error = host->error();
    if (error.empty()) {
        host->StartFirstScene();
        Glintfield::Scenes::StartMatch3Level(level, error);
    }
    if (error.empty() && !host->driver().RunUntil([] { return Glintfield::Scenes::LevelInPlay(); }, 30))
        error = "the level never reached play";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    // Past the camera slide and the first fall.
    host->driver().Frames(120);
    return host;
}

void BM_LevelLogicFrame(benchmark::State& state) {
    auto host = LevelInPlayHost(static_cast<int>(state.range(0)), state);
    if (!host) return;
    const long long before = g_allocations.load();
    for (auto _ : state) host->driver().Frames(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
// Level 1: a plain 9x9 board; level 24: three boards with sugar under every square.
BENCHMARK(BM_LevelLogicFrame)->Arg(1)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_LevelSceneDrawn720x1280(benchmark::State& state) {
    auto host = LevelInPlayHost(static_cast<int>(state.range(0)), state);
    if (!host) return;
    auto* render = host->engine().GetModule<engine::RenderModule>();
    for (auto _ : state) render->DrawFrame();
}
BENCHMARK(BM_LevelSceneDrawn720x1280)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

// A bot run's level start and teardown: a fresh game on a memory save (as every run makes),
// `StartMatch3Level` timed alone, then the game torn down (its time and allocations as counters).
void BM_LevelStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double teardown = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::LaunchOptions options;
        options.headless = true;
        options.seed = 1;
        auto host = std::make_unique<GameHost>(Glintfield::Scenes::HostConfig::FreshRun(options, 1));
        host->StartFirstScene();
        std::string error;
        const long long before = g_allocations.load();
        state.ResumeTiming();
        if (!Glintfield::Scenes::StartMatch3Level(level, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        allocations += g_allocations.load() - before;
        const auto t0 = std::chrono::steady_clock::now();
        host.reset();
        teardown += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["teardown_ms"] = teardown / n;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

// Every shipped level once per iteration, a fresh run each, as --autoplay plays them. range(0): the bot
// (0 strong, 1 casual); range(1): 1 with the level's start and end in instant mode, 0 the full game.
// Logic speed (the rules model) is measured in model_bench.cpp.
void BM_BotPlaysAllLevels(benchmark::State& state) {
    engine::LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    const auto profile = state.range(0) == 1 ? Glintfield::Scripts::Bot::BotProfile::Casual
                                             : Glintfield::Scripts::Bot::BotProfile::Strong;
    const bool instant = state.range(1) == 1;
    const int last = Glintfield::Scripts::Level::LoadingManager::GetLastLevelNum();
    int run = 0, wins = 0, plays = 0;
    for (auto _ : state) {
        for (int level = 1; level <= last; ++level, ++plays) {
            const auto result = Glintfield::Scenes::Autoplay::PlayOnce(
                options, level, run, Glintfield::Scenes::Autoplay::kGameSecondsCap, profile, instant);
            wins += result.won ? 1 : 0;
        }
        ++run;
    }
    state.counters["plays_per_s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["win_rate"] = benchmark::Counter(static_cast<double>(wins) / std::max(1, plays));
}
BENCHMARK(BM_BotPlaysAllLevels)
    ->ArgNames({"casual", "instant"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
