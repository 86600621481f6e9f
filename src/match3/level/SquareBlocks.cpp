/*
 * Counts the layers of a square by kind and trims surplus plain ones from the top.
 */
#include "match3/level/SquareBlocks.h"

#include <algorithm>

namespace Glintfield::Scripts::Level {

using Blocks::SquareTypes;

bool SquareBlocks::HasLayer(SquareTypes type) const { return CountLayers(type) > 0; }

int SquareBlocks::CountLayers(SquareTypes type) const {
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [&](const auto& l) { return l.squareType == type; }));
}

void SquareBlocks::MergeEmptySquares() {
    // EmptySquare, SugarSquare, EmptySquare becomes EmptySquare, SugarSquare. One layer stays, as
    // TopType() would otherwise use the legacy kind.
    if (blocks.empty() || blocks.back().squareType != SquareTypes::EmptySquare) return;
    while (blocks.size() > 1 && blocks.back().squareType == SquareTypes::EmptySquare) blocks.pop_back();
}

}  // namespace Glintfield::Scripts::Level
