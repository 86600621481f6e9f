#pragma once
// The settle cycle of one board: wait for destruction and falls, destroy what matches from the
// second pass on, repeat until the board is quiet, then end the turn. Its state lives in the
// board's `Turn`; whoever runs the level starts it (`Turn::findMatches`) and owns the routine, and
// plugs in through the turn's hooks what lies above the board (hints, bottom targets, the turn's end).
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::Blocks {

class FieldBoard;

class SettleCycle {
public:
    // Runs the cycle of `board` to its end. It belongs to the board it started on: once another
    // board is in play (a restart put one in its place) it stops without touching either turn.
    static engine::Routine Run(engine::Handle<FieldBoard> board);
    // One look at the board after its falls: false when it is quiet. From the second pass on it
    // marks the pieces of every standing match for destruction (one of each match becomes the
    // match's bonus kind).
    static bool Pass(FieldBoard& board);
    // Pieces marked for destruction by the last pass.
    static std::vector<Items::Item*> MarkedPieces(const FieldBoard& board);

private:
    // Work done in plain helpers so that the routine keeps no local with a destructor across a wait.
    static bool InPlay(engine::Handle<FieldBoard> board);
    static bool Replaced(engine::Handle<FieldBoard> board);
    static void Begin(FieldBoard& board);
    static void StartPass(FieldBoard& board);
    static bool FallsHeld(engine::Handle<FieldBoard> board);
    static std::shared_ptr<const engine::CustomYieldInstruction> Collecting(engine::Handle<FieldBoard> board);
    static void End(engine::Handle<FieldBoard> board);
};

}  // namespace Glintfield::Scripts::Blocks
