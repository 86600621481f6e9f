#pragma once
// Which piece of a match becomes the new bonus piece.
#include <optional>
#include <vector>

#include "match3/combiner/CombineManager.h"

namespace Glintfield::Scripts::System::Combiner {

struct BonusPlacement {
    struct SwappedPiece {
        Vector2Int cell;  // where it stands after the swap
        int color = -1;
    };
    // After a swap: the dragged piece when the match has its colour, else the partner when the match
    // has the partner's colour.
    static std::vector<BonusMark> OnSwap(const std::vector<Combine>& combines, const SwappedPiece& dragged,
                                         const SwappedPiece& partner);
    // After a landing: the landed piece, for every bonus match that holds it.
    static std::vector<BonusMark> OnLanding(const std::vector<Combine>& combines, Vector2Int landed);
    // In the settle loop's scan: a piece drawn at random from the match (nullopt for no pieces).
    static std::optional<Vector2Int> DrawPiece(const Combine& combine);
};

}  // namespace Glintfield::Scripts::System::Combiner
