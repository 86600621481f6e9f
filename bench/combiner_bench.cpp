// Match rules on a 9 x 9 board: single scans, whole cascades (scan, clear, fall, refill until the
// board is quiet) and the hint search on a settled board.
#include <benchmark/benchmark.h>

#include "match3/combiner/CombineManager.h"
#include "match3/combiner/GridBoardView.h"
#include "match3/targets/HintSearch.h"
#include "platform/engine/Random.h"

namespace {

using namespace Glintfield::Scripts::System::Combiner;
using Glintfield::Scripts::System::HintSearch;

constexpr int kSize = 9;
constexpr int kColours = 5;

// The static is built on the first call and shared afterwards. The benchmarks call this before
// their loops, so loading the resources is not timed.
std::shared_ptr<const BonusItemCombiner> Library() {
    static const auto lib = BonusItemCombiner::FromResources();
    return lib;
}

// Reseeds the engine's shared random stream, so a seed fixes the board. Settle draws its refills
// from the same stream, so right after this call the whole cascade is repeatable too.
GridBoardView RandomBoard(uint64_t seed) {
    engine::Random::InitState(seed);
    GridBoardView view(kSize, kSize);
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) view.SetColor({c, r}, engine::Random::Range(0, kColours));
    }
    return view;
}

// Clears the matches, lets the pieces above fall and refills from the top. Returns the scans made.
int Settle(GridBoardView& view, CombineManager& manager) {
    // The last scan, which finds nothing, is counted as well: a board without matches returns 1,
    // and one that clears twice returns 3.
    int scans = 0;
    for (;;) {
        const auto combines = manager.GetCombines(view);
        ++scans;
        if (combines.empty()) return scans;
        // All matches of a scan are cleared before anything falls, because their cells refer to
        // the board as scanned. A cell shared by two matches is simply emptied twice.
        for (const auto& combine : combines) {
            for (const auto& cell : combine.items) view.SetPiece(cell, std::nullopt);
        }
        for (int c = 0; c < kSize; ++c) {
            // Row 8 is the bottom, and write is the lowest row still to be filled. With rows 5 and
            // 6 empty, 8 and 7 stay, rows 4 to 0 move to 6 to 2, and write ends at 1, so rows 1
            // and 0 get new colours.
            int write = kSize - 1;
            for (int r = kSize - 1; r >= 0; --r) {
                if (auto p = view.Piece({c, r})) {
                    // A piece already in place must be skipped, or emptying its old cell would
                    // erase it.
                    if (write != r) {
                        view.SetPiece({c, write}, p);
                        view.SetPiece({c, r}, std::nullopt);
                    }
                    --write;
                }
            }
            for (; write >= 0; --write) view.SetColor({c, write}, engine::Random::Range(0, kColours));
        }
    }
}

void BM_BoardScan(benchmark::State& state) {
    const GridBoardView view = RandomBoard(7);  // unsettled: it holds several matches
    CombineManager manager(Library());
    std::size_t found = 0;
    for (auto _ : state) {
        auto combines = manager.GetCombines(view);
        found += combines.size();
        benchmark::DoNotOptimize(combines);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["matches/scan"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardScan);

void BM_CascadeUntilQuiet(benchmark::State& state) {
    CombineManager manager(Library());
    uint64_t seed = 1;
    int64_t scans = 0;
    for (auto _ : state) {
        // Making the board is not timed, but the refills inside Settle are. The seed rises each
        // time, so the average covers many different boards.
        state.PauseTiming();
        GridBoardView view = RandomBoard(seed++);
        state.ResumeTiming();
        scans += Settle(view, manager);
    }
    state.SetItemsProcessed(scans);  // items = board scans
    state.counters["scans/cascade"] = static_cast<double>(scans) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CascadeUntilQuiet);

void BM_HintSearchSettled(benchmark::State& state) {
    CombineManager manager(Library());
    GridBoardView view = RandomBoard(3);
    // Settling first leaves no match on the board, so the search works on a position where a
    // player would have to move.
    Settle(view, manager);
    HintSearch::Options options;
    options.colorCount = kColours;
    for (auto _ : state) {
        auto hint = HintSearch::Find(view, options);
        benchmark::DoNotOptimize(hint);
    }
}
BENCHMARK(BM_HintSearchSettled);

}  // namespace
