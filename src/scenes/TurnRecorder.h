#pragma once
// Records the turns of the level in play for a rules model to replay (see Model::TurnTrace): the
// board when a swap stands (its two pieces put back where they were), every piece the board draws
// while the turn runs, and the board the player could move on next (the next swap's, or the last
// one seen in play when the level ends). It listens on each board's turn (the swap and cycle-end
// hooks, wrapped, and the draw and called-off swap events) and changes nothing the game does. The autoplay loop makes
// one per run, calls Poll once a frame and Finish when play stops.
#include <memory>
#include <vector>

#include "match3/model/TurnTrace.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scenes {

class TurnRecorder {
public:
    // Attaches to every board of the level in play (call once the level has started).
    TurnRecorder(int level, int run);
    ~TurnRecorder();
    TurnRecorder(const TurnRecorder&) = delete;
    TurnRecorder& operator=(const TurnRecorder&) = delete;

    // Reads the board of the turn under way while play goes on; attaches to boards made since.
    void Poll();
    // Closes the turn under way (the level ended or the run stopped).
    void Finish();

    // Turns recorded so far, in the order they ended.
    const std::vector<Scripts::Model::TurnRecord>& records() const;
    // Swaps that stood but whose settle cycle never ended in play.
    int unfinished() const;

    // The board as a trace state: cells, score, limit, game time since `since`, targets.
    static Scripts::Model::TraceState Read(const Scripts::Blocks::FieldBoard& board, double since);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace Glintfield::Scenes
