// Match-3 board: building and filling a 9 x 9 board, and a full column collapse settling.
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

// Nine identical rows of nine dots make the plain field. The result of Parse is dereferenced
// directly, so the rows have to stay a picture that it accepts.
Level::FieldData Plain9x9() {
    std::vector<std::string> rows(9, ". . . . . . . . .");
    return *Level::LevelPicture::Parse(rows);
}

void BM_BuildAndFill9x9(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{.headless = true, .seed = 5});
    eng.AddModule<engine::TweenModule>();
    const auto field = Plain9x9();
    for (auto _ : state) {
        auto* board = Core::BoardSession::Start(field, 5);
        // The wait ends as soon as the first fill is done; 10 is only the limit, so a higher
        // number does not slow a board that fills normally.
        eng.RunUntil([board] { return board->firstFillDone(); }, 10);
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildAndFill9x9)->Unit(benchmark::kMillisecond);

// One square with N legacy jelly layers (what a broken file may ask for before the checker bounds
// it): the build must grow with N, not N squared.
void BM_BuildLegacyLayers(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{.headless = true, .seed = 5});
    eng.AddModule<engine::TweenModule>();
    auto field = Plain9x9();
    // Index 40 is the centre of the 81 squares: 4 * 9 + 4, row 4 and column 4 counted from zero.
    auto& square = field.levelSquares[40];
    square.blocks.clear();
    square.block = Blocks::SquareTypes::JellyBlock;
    square.blockLayer = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* board = Core::BoardSession::Start(field, 5);
        benchmark::DoNotOptimize(board);
        // Teardown and the frame after it stay out of the timing, so the complexity fit sees the
        // cost of the build alone.
        state.PauseTiming();
        engine::Destroy(board->gameObject());
        eng.Frame(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
// The layer counts run 16, 64, 256, 1024, 4096; Complexity() fits a growth curve to the times
// measured at these sizes.
BENCHMARK(BM_BuildLegacyLayers)->RangeMultiplier(4)->Range(16, 4096)->Complexity()->Unit(benchmark::kMillisecond);

// One board serves all iterations: each collapse starts from the pieces the last refill left, so
// the cascades that follow differ from one iteration to the next.
void BM_ColumnCollapseAndRefill(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{.headless = true, .seed = 5});
    eng.AddModule<engine::TweenModule>();
    auto* board = Core::BoardSession::Start(Plain9x9(), 5);
    eng.RunUntil([board] { return board->firstFillDone(); }, 10);
    auto* lm = Core::LM();
    lm->gameStatus(Core::GameState::Playing);
    auto quiet = [&] {
        // A running match search or one unsettled piece keeps the board busy. needFall is checked
        // beside falling() because a piece may be due to fall without moving yet.
        if (lm->findMatchesStarted) return false;
        for (Items::Item* it : board->GetAllPieces()) {
            if (it->falling() || it->needFall || it->destroying) return false;
        }
        return true;
    };
    int frames = 0;
    for (auto _ : state) {
        for (int r = 0; r < 9; ++r) {
            if (Items::Item* it = board->GetSquare(4, r)->item()) it->DestroyItem();
        }
        const int before = engine::Time::frameCount();
        // Two frames pass before quiet is first asked, which gives the destruction time to show in
        // the flags it reads. They count towards frames_per_settle, as the frame number was taken
        // before them.
        eng.RunFrames(2);
        eng.RunUntil(quiet, 30);
        frames += engine::Time::frameCount() - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_settle"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_ColumnCollapseAndRefill)->Unit(benchmark::kMillisecond);

}  // namespace
