#pragma once
// The level's target side as the board sees it: destroyed pieces, cleared squares and pieces at
// the bottom are reported here, and every counter of the level receives every report.
#include <vector>

namespace Glintfield::Scripts::Items {
class Item;
}
namespace Glintfield::Scripts::Blocks {
class Square;
}

namespace Glintfield::Scripts::TargetScripts {

class Target {
public:
    virtual ~Target() = default;

    static void CheckItems(const std::vector<Items::Item*>& items);
    // Squares whose pieces are about to go (a destroy bunch, an area booster).
    static void CheckSquares(const std::vector<Blocks::Square*>& squares);
    // Layers that have just been destroyed.
    static void CheckSquare(const std::vector<Blocks::Square*>& layers);
    // Collects the pieces of bottom targets that stand on bottom squares.
    static void CheckBottom();
};

}  // namespace Glintfield::Scripts::TargetScripts
