// The bot at logic speed: every shipped level played on the engine-free rules model, a fresh game
// and seed each, as --autoplay --fast plays them. Plays per second of one core, by bot profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "match3/bot/ModelPlay.h"
#include "match3/level/LoadingManager.h"
#include "scenes/Autoplay.h"

namespace {

using namespace Glintfield::Scripts;

// range(0): 0 the strong bot, 1 the casual one.
void BM_ModelPlaysAllLevels(benchmark::State& state) {
    const auto profile = state.range(0) == 1 ? Bot::BotProfile::Casual : Bot::BotProfile::Strong;
    const int last = Level::LoadingManager::GetLastLevelNum();
    // The levels are read once per process: read them before timing.
    for (int level = 1; level <= last; ++level) {
        if (std::string why; !Bot::ModelPlay::NewGame(level, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    int run = 0, wins = 0, plays = 0, moves = 0;
    for (auto _ : state) {
        for (int level = 1; level <= last; ++level, ++plays) {
            const auto result = Bot::ModelPlay::Play(level, Glintfield::Scenes::Autoplay::RunSeed(1, level, run), profile);
            wins += result.won ? 1 : 0;
            moves += result.moves;
        }
        ++run;
    }
    state.counters["plays_per_s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["moves_per_play"] = benchmark::Counter(static_cast<double>(moves) / std::max(1, plays));
    state.counters["win_rate"] = benchmark::Counter(static_cast<double>(wins) / std::max(1, plays));
}
BENCHMARK(BM_ModelPlaysAllLevels)->ArgNames({"casual"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
