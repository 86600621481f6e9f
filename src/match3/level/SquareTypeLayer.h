#pragma once
// One layer of a square, bottom first in SquareBlocks::blocks.
#include "match3/blocks/SquareTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Level {

struct SquareTypeLayer {
    Blocks::SquareTypes squareType = Blocks::SquareTypes::NONE;
    bool anotherSquare = false;  // the block's body lives on the square at originalPos
    Vector2Int originalPos;
    bool rotate = false;  // turned by 90 degrees
    Vector2Int size;      // size in squares (big blocks)
    bool operator==(const SquareTypeLayer&) const = default;
};
GF_JSON_RECORD(SquareTypeLayer, squareType, anotherSquare, originalPos, rotate, size)

}  // namespace Glintfield::Scripts::Level
