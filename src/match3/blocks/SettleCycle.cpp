/*
 * Plays a board out after a move, as a coroutine that repeats passes until nothing is left to do.
 * A pass waits for marked pieces to be destroyed, for falls and for collecting, then looks for new
 * combines and marks their pieces, which the next pass destroys. The pass count and the request
 * for another look live in the board's Turn, shared with the rest of the board. The board can go
 * away during any wait, so it is held by handle and looked up again after each one.
 */
#include "match3/blocks/SettleCycle.h"

#include <memory>

#include "match3/blocks/FieldBoard.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/Item.h"
#include "match3/system/ICombineFinder.h"
#include "match3/system/Waits.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::Blocks {

engine::Routine SettleCycle::Run(engine::Handle<FieldBoard> board) {
    if (FieldBoard* b = board.get()) Begin(*b);
    while (InPlay(board)) {
        StartPass(*board.get());
        if (!MarkedPieces(*board.get()).empty()) co_await Items::WaitWhileDestroyPipeline(MarkedPieces(*board.get()));
        if (!InPlay(board)) break;
        co_await System::WaitFor(std::make_shared<System::WaitWhileDestroying>(*board.get()));
        // The predicate holds its own copy of the handle and turns false once the board is gone,
        // so this wait cannot outlive it.
        if (FallsHeld(board)) co_await engine::WaitWhile([board] { return FallsHeld(board); });
        if (!InPlay(board)) break;
        co_await System::WaitFor(std::make_shared<System::WaitWhileFall>(*board.get()));
        // Bottom targets collect what has landed on the bottom squares.
        if (FieldBoard* b = board.get()) b->turn().CollectBottom();
        co_await System::WaitFor(Collecting(board));
        if (!InPlay(board) || !Pass(*board.get())) break;
        co_await engine::NextFrame();
    }
    // A replaced board gets no CycleEnded call; a board that merely ran out of work does.
    if (Replaced(board)) co_return;
    End(board);
}

bool SettleCycle::InPlay(engine::Handle<FieldBoard> board) {
    FieldBoard* b = board.get();
    return b && b->turn().BoardInPlay(*b) == b;
}

bool SettleCycle::Replaced(engine::Handle<FieldBoard> board) {
    // A board gone with the level taken down is replaced as far as this cycle can tell.
    FieldBoard* b = board.get();
    if (!b) return true;
    const FieldBoard* inPlay = b->turn().BoardInPlay(*b);
    // With no board in play at all this is false while InPlay is false too, so Run leaves its loop
    // and still calls End.
    return inPlay && inPlay != b;
}

void SettleCycle::Begin(FieldBoard& board) {
    Turn& t = board.turn();
    t.findMatchesStarted = true;
    t.thrivingBlockDestroyed = false;
    t.combo = 0;
    t.CycleStarted();
    t.destLoopIterations = 0;
}

void SettleCycle::StartPass(FieldBoard& board) {
    Turn& t = board.turn();
    // Cleared before the waits, so a request raised during them is still set when Pass reads it.
    t.checkMatchesAgain = false;
    t.destLoopIterations += 1;
}

bool SettleCycle::FallsHeld(engine::Handle<FieldBoard> board) {
    const FieldBoard* b = board.get();
    return b && b->turn().StopFall();
}

std::shared_ptr<const engine::CustomYieldInstruction> SettleCycle::Collecting(engine::Handle<FieldBoard> board) {
    const FieldBoard* b = board.get();
    return b ? b->turn().Collecting() : Turn::NothingToCollect();
}

void SettleCycle::End(engine::Handle<FieldBoard> board) {
    if (FieldBoard* b = board.get()) b->turn().CycleEnded();
}

std::vector<Items::Item*> SettleCycle::MarkedPieces(const FieldBoard& board) {
    std::vector<Items::Item*> marked;
    for (Items::Item* it : board.GetItems(false, {}, false)) {
        if (it->destroyNext) marked.push_back(it);
    }
    return marked;
}

bool SettleCycle::Pass(FieldBoard& board) {
    Turn& t = board.turn();
    System::Combiner::ICombineFinder* finder = t.Combines();
    const auto combines = finder ? finder->GetCombines(board) : std::vector<System::Combiner::BoardCombine>{};
    bool anyItems = false;
    for (const auto& c : combines) anyItems = anyItems || !c.Items().empty();
    const bool busy =
        anyItems || board.DestroyingItemsExist() || !board.GetEmptySquares().empty() || t.checkMatchesAgain;
    // A quiet board ends the cycle even on its first pass.
    if (!busy) return false;
    // The first pass only lets the swap's own destruction and falls finish.
    if (t.destLoopIterations < 2) return true;
    // Combines are searched afresh in each pass, so those found in pass 1 are dropped and pass 2
    // is the first to mark any.
    for (const auto& c : combines) {
        auto items = c.Items();
        bool protectedPiece = false;
        for (auto* it : items) protectedPiece = protectedPiece || it->dontDestroyForThisCombine;
        // One protected piece leaves its whole combine unmarked, though the combine still counted
        // as busy above.
        if (protectedPiece || items.empty()) continue;
        // One random piece of the combine is given the next type, and then it is marked like the
        // others.
        items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))]->NextType(c.nextType);
        for (auto* it : items) it->destroyNext = true;
    }
    return true;
}

}  // namespace Glintfield::Scripts::Blocks
