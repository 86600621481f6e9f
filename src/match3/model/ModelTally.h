#pragma once
// What one turn on a model board did, for the level around it to count: points, the pieces and
// layers that went, the ingredients that reached the bottom, the seconds time badges gave, and how
// many settle passes and fall steps the turn took (its game time).
#include <vector>

#include "match3/blocks/SquareTypes.h"
#include "match3/items/ItemsTypes.h"

namespace Glintfield::Scripts::Model {

struct ModelTally {
    struct Piece {
        Items::ItemsTypes kind = Items::ItemsTypes::NONE;
        int color = 0;
    };
    struct Layer {
        Blocks::SquareTypes kind = Blocks::SquareTypes::EmptySquare;
        int depth = 1;  // 1 for the lowest layer of its kind on the square
    };
    int score = 0;
    std::vector<Piece> pieces;       // destroyed (a piece that turned into a bonus piece included)
    std::vector<Layer> layers;       // removed
    std::vector<int> ingredients;    // colours that reached the bottom
    int plusSeconds = 0;
    int passes = 0;                  // settle passes (one for the swap's own destruction)
    int fallSteps = 0;               // the longest fall of each pass, in squares, summed
    int effects = 0;                 // bonus effects that went off
    bool jellySpread = false;

    void Clear() { *this = ModelTally{}; }
};

}  // namespace Glintfield::Scripts::Model
