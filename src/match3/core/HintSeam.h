#pragma once
// The level's idle hint as the turn cycle drives it, kept apart from the board's match record.
#include <vector>

#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::Core {

// Restarts the idle hint search of the running level, when it has one.
void StartHintSearch();
// Allows or forbids the hint display.
void AllowHintDisplay(bool allow);

// The squares of one 2 x 2 block of a colour on the board (empty when there is none).
std::vector<Level::Vector2Int> MarmaladeBlockCells(const Blocks::FieldBoard& board);

}  // namespace Glintfield::Scripts::Core
