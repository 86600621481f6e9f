#pragma once
// Finds the matches of a board; the game's finder runs the full rules (crossing lines, bonus
// shapes) on the live board.
#include <vector>

#include "match3/system/BoardCombine.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::System::Combiner {

class ICombineFinder {
public:
    virtual ~ICombineFinder() = default;
    // Every match on the board.
    virtual std::vector<BoardCombine> GetCombines(Blocks::FieldBoard& field) = 0;
    // The matches that contain this piece.
    virtual std::vector<BoardCombine> GetMatchesAround(Items::Item& item);
};

}  // namespace Glintfield::Scripts::System::Combiner
