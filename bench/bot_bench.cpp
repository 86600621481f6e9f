// The autoplay bot: whole levels per second (a fresh game each run, as --autoplay plays them), and
// the headless cost of one frame while the largest cascade we can build settles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "match3/blocks/FieldBoard.h"
#include "match3/core/BoardSession.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelPicture.h"
#include "platform/engine/AllEngine.h"
#include "platform/tween/TweenModule.h"
#include "scenes/Autoplay.h"

namespace {

using namespace Glintfield::Scripts;

void BM_BotLevel(benchmark::State& state) {
    engine::LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    const int level = static_cast<int>(state.range(0));
    int run = 0, wins = 0, hung = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        const auto result = Glintfield::Scenes::Autoplay::PlayOnce(options, level, run++);
        wins += result.won ? 1 : 0;
        hung += result.ended ? 0 : 1;
        gameSeconds += result.gameSeconds;
    }
    state.counters["levels_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["win_rate"] = benchmark::Counter(static_cast<double>(wins) / state.iterations());
    state.counters["game_s_per_level"] = benchmark::Counter(gameSeconds / state.iterations());
    state.counters["hung"] = benchmark::Counter(static_cast<double>(hung));
}
// Level 1: the first board; level 24: three boards in a row with sugar under every square.
BENCHMARK(BM_BotLevel)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// A 9 x 9 board of three colours without a match, a striped piece on every fourth square, and a
// multicolor beside a striped piece in the middle: the swap turns every piece of that colour
// striped and sets them off, and each stripe sets off the striped pieces on its line.
std::vector<std::string> CascadeBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) {
        std::string row;
        for (int c = 0; c < 9; ++c) {
            if (c > 0) row += ' ';
            if (c == 4 && r == 4) {
                row += 'M';
                continue;
            }
            row += static_cast<char>('0' + (c + 2 * r) % 3);
            if (c == 5 && r == 4) row += 'h';
            else if ((c + r) % 4 == 0) row += (r % 2 == 0 ? 'h' : 'v');
        }
        rows.push_back(row);
    }
    return rows;
}

void BM_HeaviestCascadeFrame(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{.headless = true, .seed = 7});
    eng.AddModule<engine::TweenModule>();
    const auto field = Level::LevelPicture::Parse(CascadeBoard());
    if (!field) {
        state.SkipWithError("cascade board picture does not parse");
        return;
    }
    int frames = 0, score = 0;
    double busySeconds = 0, maxFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* board = Core::BoardSession::Start(*field, 3);
        eng.RunUntil([board] { return board->firstFillDone(); }, 10);
        auto* lm = Core::LM();
        lm->gameStatus(Core::GameState::Playing);
        std::string error;
        if (!Core::SwapByCoordinates(4, 4, 5, 4, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        // Frames from the swap until the board has settled and takes input again.
        const int scoreBefore = Core::LevelManager::Score;
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        const int before = engine::Time::frameCount();
        eng.RunUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                maxFrame = std::max(maxFrame, std::chrono::duration<double>(now - last).count());
                last = now;
                return !lm->findMatchesStarted && !lm->DragBlocked() && !lm->TurnEndPending();
            },
            60);
        frames += engine::Time::frameCount() - before;
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        score += Core::LevelManager::Score - scoreBefore;
    }
    state.counters["frames_per_cascade"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["ms_per_frame"] = benchmark::Counter(frames > 0 ? 1000.0 * busySeconds / frames : 0.0);
    state.counters["max_frame_ms"] = benchmark::Counter(1000.0 * maxFrame);
    state.counters["score_per_cascade"] = benchmark::Counter(static_cast<double>(score) / state.iterations());
}
BENCHMARK(BM_HeaviestCascadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
