#pragma once
// Whether a swap stands: it makes a match, or it pairs bonus pieces, or a free move or a multicolor
// carries it, and the pair is not one the pieces forbid.
#include <optional>
#include <vector>

#include "match3/combiner/CombineManager.h"

namespace Glintfield::Scripts::System::Combiner {

struct SwapRules {
    // Both pieces act together as bonus pieces when swapped.
    static bool IsSwitchBonus(const PieceView& a, const PieceView& b);
    // The swap stands, given whether it made matches and whether a free move is armed.
    static bool IsSwapValid(const PieceView& a, const PieceView& b, bool hasCombines, bool freeMoveArmed);

    struct Outcome {
        bool possible = false;  // the two squares are neighbours whose pieces may leave them
        bool stands = false;
        std::vector<Combine> combines;  // matches around both pieces after the swap, dragged piece first
        std::vector<BonusMark> bonuses;  // who receives each bonus kind
    };
    // Tries the player's swap of the piece on `from` with its neighbour one `step` away, on a copy
    // of the board's view; the board itself is not changed.
    static Outcome Try(const IBoardView& board, CombineManager& manager, Vector2Int from, Vector2Int step,
                       bool freeMoveArmed = false);
};

}  // namespace Glintfield::Scripts::System::Combiner
