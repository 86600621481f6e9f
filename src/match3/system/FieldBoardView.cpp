/*
 * Answers the match rules' questions by reading the live board at each call; nothing is cached, so
 * the board must outlive the view. Cell queries go through At, which merges a missing square and a
 * none square into null, and null then reads as no square, no passage, no restriction and no
 * piece.
 */
#include "match3/system/FieldBoardView.h"

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/Item.h"

namespace Glintfield::Scripts::System::Combiner {

namespace {
Blocks::Square* At(const Blocks::FieldBoard& board, Vector2Int cell) {
    Blocks::Square* s = board.GetSquare(cell.x, cell.y);
    return s && !s->IsNone() ? s : nullptr;
}
}  // namespace

int FieldBoardView::MaxCols() const { return board_.maxCols(); }
int FieldBoardView::MaxRows() const { return board_.maxRows(); }
bool FieldBoardView::HasSquare(Vector2Int cell) const { return At(board_, cell) != nullptr; }

bool FieldBoardView::CanGoInto(Vector2Int cell) const {
    const Blocks::Square* s = At(board_, cell);
    return s && s->CanGoInto();
}

bool FieldBoardView::CanGoOut(Vector2Int cell) const {
    const Blocks::Square* s = At(board_, cell);
    return s && s->CanGoOut();
}

bool FieldBoardView::IsDirectionRestricted(Vector2Int cell, Vector2Int step) const {
    const Blocks::Square* s = At(board_, cell);
    // Board steps have rows downwards; square directions are world vectors with y up.
    return s && s->IsDirectionRestricted({static_cast<float>(step.x), static_cast<float>(-step.y)});
}

std::optional<PieceView> FieldBoardView::Piece(Vector2Int cell) const {
    const Blocks::Square* s = At(board_, cell);
    const Items::Item* it = s ? s->item() : nullptr;
    // A piece that is switched off counts as an empty cell.
    if (!it || !it->isActiveAndEnabled()) return std::nullopt;
    PieceView v;
    v.color = it->color();
    v.kind = it->currentType;
    v.combinable = it->Combinable;
    v.combinableWithBonus = it->CombinableWithBonus;
    // A piece told to fall but not yet moving already reads as falling, so the rules see both
    // states as one.
    v.falling = it->falling() || it->needFall;
    v.destroying = it->destroying;
    v.justCreated = it->JustCreatedItem();
    v.tutorialItem = it->tutorialItem;
    return v;
}

}  // namespace Glintfield::Scripts::System::Combiner
