#pragma once
// Where a tutorial hint's pieces come from: the fixed table of the first levels or the bonus-piece
// prediction on the live board. Both also tell the idle hint search which piece is to move and where,
// which the hand then shows. Kept in its own file: the rules' headers and the pieces' headers name
// two different match records.
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::GUI::TutorialHints {

// The fixed hint of a level's round (empty for others).
std::vector<Level::Vector2Int> StaticFilled(int level, int round);
// The first swap on the running board that forms `type` (NONE: a plain match) with designer-placed
// pieces only; empty when there is none.
std::vector<Level::Vector2Int> Predicted(Items::ItemsTypes type);
// Restarts the idle hint search of the running level.
void StartSearch();
// The idle search's piece to move and its direction (world vector, y up).
Level::Vector2Int TipItem();
engine::Vector2 Direction();

}  // namespace Glintfield::Scripts::GUI::TutorialHints
