#pragma once
// The search for a move that would make a match, tried square by square in a fixed order of
// candidate shapes, and the fixed hints of the first levels.
#include <optional>
#include <vector>

#include "match3/combiner/Combine.h"
#include "match3/combiner/IBoardView.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::System {

using Combiner::IBoardView;
using Combiner::Vector2Int;

enum class CombineType { LShape = 0, VShape = 1 };

struct Hint {
    enum class Kind { Line, Square, Cross, BonusPair, Multicolor };
    Kind kind = Kind::Line;
    int candidate = 0;               // row of its table, from 1 (lines and squares)
    int color = -1;                  // colour searched when it was found
    std::vector<Vector2Int> pieces;  // the first is the piece to move
    Vector2Int tipItem;              // the piece to move
    engine::Vector2 vDirection;      // where it moves, world vector (y up)
    CombineType combineType = CombineType::LShape;
};

struct HintSearch {
    struct Options {
        int colorCount = 0;        // colours 0 .. colorCount - 1 are searched
        bool tutorial = false;     // only pieces placed by the designer qualify
        bool changeTipAI = false;  // each colour is searched only with probability 1/2
    };
    // The first move found, or nullopt when the board has none.
    static std::optional<Hint> Find(const IBoardView& board, const Options& options);
    // A 2 x 2 block of one colour already on the board, as a match of its four pieces.
    static std::optional<Combiner::Combine> GetMarmaladeCombines(const IBoardView& board, bool tutorial = false);

    struct TutorialHint {
        std::vector<Vector2Int> pieces;  // the first is the piece to move
        engine::Vector2 vDirection;
    };
    // The fixed hint of a tutorial level's round; empty for other levels and rounds.
    static TutorialHint StaticTutorialFilled(int level, int round);
};

}  // namespace Glintfield::Scripts::System
