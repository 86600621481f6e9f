#pragma once
// The live board as the match rules read it: squares, borders and the pieces standing on them.
#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::System::Combiner {

class FieldBoardView : public IBoardView {
public:
    explicit FieldBoardView(const Blocks::FieldBoard& board) : board_(board) {}

    int MaxCols() const override;
    int MaxRows() const override;
    bool HasSquare(Vector2Int cell) const override;
    bool CanGoInto(Vector2Int cell) const override;
    bool CanGoOut(Vector2Int cell) const override;
    bool IsDirectionRestricted(Vector2Int cell, Vector2Int step) const override;
    std::optional<PieceView> Piece(Vector2Int cell) const override;

private:
    const Blocks::FieldBoard& board_;
};

}  // namespace Glintfield::Scripts::System::Combiner
