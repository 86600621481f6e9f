// Match-3 turn: full settle cycles on a 9 x 9 board, each started by a match in the middle row
// whose refill may cascade, until the turn ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "match3/blocks/FieldBoard.h"
#include "match3/core/BoardSession.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/level/LevelPicture.h"
#include "platform/engine/AllEngine.h"
#include "platform/tween/TweenModule.h"

namespace {

using namespace Glintfield::Scripts;

// Three simple pieces side by side, nearest the middle row first.
Items::Item** SimpleRun(const Blocks::FieldBoard& board) {
    static Items::Item* run[3];
    for (int r : {4, 3, 5, 2, 6, 1, 7, 0, 8}) {
        for (int c = 0; c + 2 < 9; ++c) {
            bool simple = true;
            for (int i = 0; i < 3; ++i) {
                Items::Item* it = board.GetSquare(c + i, r)->item();
                simple = simple && it && it->currentType == Items::ItemsTypes::NONE;
                run[i] = it;
            }
            if (simple) return run;
        }
    }
    return nullptr;
}

void BM_SettleCycle9x9(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{.headless = true, .seed = 7});
    eng.AddModule<engine::TweenModule>();
    std::vector<std::string> rows(9, ". . . . . . . . .");
    auto* board = Core::BoardSession::Start(*Level::LevelPicture::Parse(rows), 4);
    eng.RunUntil([board] { return board->firstFillDone(); }, 10);
    auto* lm = Core::LM();
    lm->gameStatus(Core::GameState::Playing);
    int frames = 0, passes = 0, turns = 0;
    auto ended = lm->OnTurnEnd.Subscribe([&] { ++turns; });
    for (auto _ : state) {
        // Three of a kind across the middle: the first pass waits, later passes destroy, the
        // refill of four colours cascades now and then.
        // Bonus pieces the cascades leave behind are skipped: a multicolor never matches.
        if (Items::Item** run = SimpleRun(*board)) {
            run[1]->color(run[0]->color());
            run[2]->color(run[0]->color());
        }
        lm->FindMatches();
        const int before = engine::Time::frameCount();
        eng.RunUntil([lm] { return !lm->findMatchesStarted && !lm->DragBlocked(); }, 60);
        frames += engine::Time::frameCount() - before;
        passes += lm->destLoopIterations;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cycles_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_cycle"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["passes_per_cycle"] = benchmark::Counter(static_cast<double>(passes) / state.iterations());
    state.counters["turn_ends"] = benchmark::Counter(static_cast<double>(turns));
}
BENCHMARK(BM_SettleCycle9x9)->Unit(benchmark::kMillisecond);

}  // namespace
