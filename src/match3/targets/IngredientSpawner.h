#pragma once
// Ingredients of levels that want them brought down but place none on a board: new pieces that
// enter the board at an entry square may be ingredients, as long as the level still needs more
// than the boards hold, and never more than a few at once.
namespace Glintfield::Scripts::Blocks {
class Square;
}
namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::TargetScripts {

class IngredientSpawner {
public:
    static constexpr int kMaxOnBoard = 2;
    // 1 in kChance of the pieces entering at an entry square while the board is first filled,
    // 1 in kChanceInPlay of those entering later.
    static constexpr int kChance = 6;
    static constexpr int kChanceInPlay = 5;

    // An ingredient for `square` (taken from the pool, its colour set, not yet placed), or null.
    static Items::Item* Spawn(Blocks::Square& square);
    // Ingredients the level still needs beyond those on its boards (0 when it needs none).
    static int Needed();
};

}  // namespace Glintfield::Scripts::TargetScripts
