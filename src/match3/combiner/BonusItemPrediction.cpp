/*
 * Tests swaps without touching the board: every piece with a usable right-hand neighbour is shown
 * in traded colours through SwappedView, and the manager scans that view. The first match of the
 * wanted kind that holds one of the two squares ends the search. Each try is a full GetCombines
 * scan that overwrites the manager's dic and match3Combines, so nothing from an earlier scan
 * survives a call.
 */
#include "match3/combiner/BonusItemPrediction.h"

#include "match3/combiner/SwappedView.h"
#include "match3/level/Directions.h"

namespace Glintfield::Scripts::System::Combiner {

std::optional<BonusItemPrediction::Prediction> BonusItemPrediction::IsItemPredicted(const IBoardView& board,
                                                                                    CombineManager& manager,
                                                                                    Items::ItemsTypes itemType,
                                                                                    bool tutorial) {
    for (int r = 0; r < board.MaxRows(); ++r) {
        for (int c = 0; c < board.MaxCols(); ++c) {
            const Vector2Int left{c, r};
            const auto right = board.Neighbor(left, kStepRight);
            if (!right) continue;
            const auto a = board.Piece(left);
            const auto b = board.Piece(*right);
            // Trading two equal colours would change nothing, so such pairs are dropped before the
            // costly scan.
            if (!a || !b || a->color == b->color || !board.CanGoOut(left) || !board.CanGoOut(*right)) continue;
            if (tutorial && (!a->tutorialItem || !b->tutorialItem)) continue;
            const SwappedView swapped(board, left, *right, SwappedView::Mode::ColorsOnly);
            for (auto& combine : manager.GetCombines(swapped)) {
                if (combine.nextType != itemType) continue;
                const bool takesLeft = combine.Contains(left);
                // The scan covers the whole board, so a match touching neither square is not this
                // swap's doing.
                if (!takesLeft && !combine.Contains(*right)) continue;
                Prediction p;
                p.pieces = combine.items;
                // The square inside the match is now listed twice.
                p.pieces.push_back(left);
                p.pieces.push_back(*right);
                // The piece whose colour completes the match is the one to move.
                p.tipItem = takesLeft ? *right : left;
                p.vDirection = takesLeft ? Level::Directions::Left : Level::Directions::Right;
                p.combine = std::move(combine);
                return p;
            }
        }
    }
    return std::nullopt;
}

}  // namespace Glintfield::Scripts::System::Combiner
