#pragma once
// Finds the matches of a board. The full rules (crossing lines, bonus shapes) plug in here; the
// default finds straight runs of three or more of a colour.
#include <vector>

#include "match3/system/Combine.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::System::Combiner {

class ICombineFinder {
public:
    virtual ~ICombineFinder() = default;
    // Every match on the board.
    virtual std::vector<Combine> GetCombines(Blocks::FieldBoard& field) = 0;
    // The matches that contain this piece.
    virtual std::vector<Combine> GetMatchesAround(Items::Item& item);
};

// Straight horizontal and vertical runs of three or more pieces of one colour. Squares separated by
// a border are not neighbours; falling, destroying and colourless pieces never match.
class LineCombineFinder : public ICombineFinder {
public:
    std::vector<Combine> GetCombines(Blocks::FieldBoard& field) override;
    static bool CanMatch(const Items::Item* item);
};

}  // namespace Glintfield::Scripts::System::Combiner
