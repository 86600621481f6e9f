#pragma once
// Looks for a swap of a piece with its right-hand neighbour that would form a given bonus kind;
// the tutorial shows it as its first hint.
#include <optional>
#include <vector>

#include "match3/combiner/CombineManager.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::System::Combiner {

struct BonusItemPrediction {
    struct Prediction {
        std::vector<Vector2Int> pieces;  // the match's pieces, then the two swapped pieces
        Vector2Int tipItem;              // the swapped piece that ends up in the match
        engine::Vector2 vDirection;      // its move, world vector (y up)
        Combine combine;
    };
    // The first swap, rows from the top and pieces from the left, whose colours traded would give a
    // match through one of the two squares with `nextType` equal to `itemType` (NONE: a plain match).
    // With `tutorial` only designer-placed pieces are considered.
    static std::optional<Prediction> IsItemPredicted(const IBoardView& board, CombineManager& manager,
                                                     Items::ItemsTypes itemType, bool tutorial = false);
};

}  // namespace Glintfield::Scripts::System::Combiner
