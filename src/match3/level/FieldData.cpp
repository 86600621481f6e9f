/*
 * Looks up the squares of a board by column and row, and turns the older block and obstacle fields
 * of each square into a list of layers.
 */
#include "match3/level/FieldData.h"

#include <algorithm>

namespace Glintfield::Scripts::Level {

using Blocks::SquareTypes;

SquareBlocks* FieldData::GetSquare(int col, int r) {
    return const_cast<SquareBlocks*>(static_cast<const FieldData&>(*this).GetSquare(col, r));
}

const SquareBlocks* FieldData::GetSquare(int col, int r) const {
    if (col < 0 || r < 0 || col >= maxCols || r >= maxRows) return nullptr;
    // On a board 9 columns wide, column 2 of row 3 is index 29. The size test below covers a list
    // shorter than the board's dimensions.
    const auto index = static_cast<std::size_t>(r) * static_cast<std::size_t>(maxCols) + static_cast<std::size_t>(col);
    return index < levelSquares.size() ? &levelSquares[index] : nullptr;
}

void FieldData::ConvertToLayered() {
    if (layers != 0) return;
    auto addLayers = [](SquareBlocks& square, SquareTypes type, int count) {
        if (static_cast<int>(type) <= static_cast<int>(SquareTypes::EmptySquare)) return;
        for (int i = 0; i < count; ++i) {
            SquareTypeLayer layer;
            layer.squareType = type;
            square.blocks.push_back(layer);
        }
    };
    std::size_t longest = 0;
    for (auto& square : levelSquares) {
        // Squares that already have layers are kept as they are, and a square whose block is NONE
        // stays empty, even if it names an obstacle.
        if (square.blocks.empty() && square.block != SquareTypes::NONE) {
            SquareTypeLayer ground;
            ground.squareType = SquareTypes::EmptySquare;
            square.blocks.push_back(ground);
            // Ground comes first, then block, then obstacle: two block layers and one obstacle
            // layer give four entries.
            addLayers(square, square.block, square.blockLayer);
            addLayers(square, square.obstacle, square.obstacleLayer);
        }
        longest = std::max(longest, square.blocks.size());
    }
    layers = static_cast<int>(longest);
}

}  // namespace Glintfield::Scripts::Level
