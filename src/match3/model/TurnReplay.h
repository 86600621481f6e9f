#pragma once
// A recorded turn of the game played again on the rules model: the game is put where the record's
// board stood, the model's draws are answered with the pieces the game drew at the same squares
// (in the order the game drew them there), the swap is played with the turn's end (then the swaps
// the game called off in the turn, as free moves), and what the model left is compared with the
// record's end, cell by cell and counter by counter.
#include <string>
#include <vector>

#include "match3/model/ModelGame.h"
#include "match3/model/TurnTrace.h"

namespace Glintfield::Scripts::Model {

struct ReplayOutcome {
    // Why the record was not replayed (the board still moved when the swap was made, ...); empty
    // when it was.
    std::string skipped;
    TraceState after;  // the model's end of the turn
    // Cells first, then score, limit (moves levels) and targets, the board in play after the turn,
    // then squares where the model drew more or fewer pieces than the game.
    std::vector<TraceDifference> differences;
    // The draw of the model's own random choices (cascade bonus placement, marmalade targets, a
    // spreading block's growth, ...) that gave this outcome: 0 for the first; with more tries, the
    // first that matched the game, else 0.
    int draw = 0;
    // Game time the model gives the turn (its swap, settle passes, falls and a reshuffle).
    double modelSeconds = 0;
    // Swaps called off in the turn (their match happened, no move spent) played after its own, as
    // free moves.
    int taken = 0;
};

class TurnReplay {
public:
    // `game`: a fresh game of the record's level. The game's random source is reseeded from the
    // record's level, run, turn and the draw; with `tries` above 1 the turn is played again with
    // other draws until one matches the game (the game made those choices at random too).
    static ReplayOutcome Replay(const ModelGame& game, const TurnRecord& record, int tries = 1);

    static std::vector<ModelCell> Cells(const TraceState& state);
    // The model's board `board` (from 0; -1: the one in play) and its counters.
    static TraceState State(const ModelGame& game, int board = -1);
};

}  // namespace Glintfield::Scripts::Model
