#pragma once
// A board seen as if two neighbouring pieces had traded places (or only their colours), without
// touching the board: used to try a swap before it is made.
#include "match3/combiner/IBoardView.h"

namespace Glintfield::Scripts::System::Combiner {

class SwappedView : public IBoardView {
public:
    enum class Mode { Pieces, ColorsOnly };

    SwappedView(const IBoardView& board, Vector2Int a, Vector2Int b, Mode mode = Mode::Pieces)
        : board_(board), a_(a), b_(b), mode_(mode) {}

    int MaxCols() const override { return board_.MaxCols(); }
    int MaxRows() const override { return board_.MaxRows(); }
    bool HasSquare(Vector2Int cell) const override { return board_.HasSquare(cell); }
    bool CanGoInto(Vector2Int cell) const override { return board_.CanGoInto(cell); }
    bool CanGoOut(Vector2Int cell) const override { return board_.CanGoOut(cell); }
    bool IsDirectionRestricted(Vector2Int cell, Vector2Int step) const override {
        return board_.IsDirectionRestricted(cell, step);
    }
    std::optional<PieceView> Piece(Vector2Int cell) const override {
        if (!(cell == a_) && !(cell == b_)) return board_.Piece(cell);
        const Vector2Int other = cell == a_ ? b_ : a_;
        if (mode_ == Mode::Pieces) return board_.Piece(other);
        auto own = board_.Piece(cell);
        const auto theirs = board_.Piece(other);
        if (own && theirs) own->color = theirs->color;
        return own;
    }

private:
    const IBoardView& board_;
    Vector2Int a_;
    Vector2Int b_;
    Mode mode_;
};

}  // namespace Glintfield::Scripts::System::Combiner
