#pragma once
// A board held as plain cells: built from a level's field or a text picture, changed freely. The
// rules run on it in tests, benchmarks and tools, and it can stand in for a board in a preview.
#include <optional>
#include <string>
#include <vector>

#include "match3/combiner/IBoardView.h"
#include "match3/level/FieldData.h"

namespace Glintfield::Scripts::System::Combiner {

class GridBoardView : public IBoardView {
public:
    struct Cell {
        bool square = false;  // false: a hole
        bool canGoInto = true;
        bool canGoOut = true;
        bool restricted[4] = {false, false, false, false};  // down, up, left, right
        std::optional<PieceView> piece;
    };

    GridBoardView() = default;
    GridBoardView(int cols, int rows);  // all plain squares, no pieces
    // Squares, blocks, borders and placed pieces of a field. Squares the game would fill stay empty.
    static GridBoardView FromField(const Level::FieldData& field);
    // A board from a text picture in the level picture legend; nullopt with the problem in `error`.
    static std::optional<GridBoardView> FromPicture(const std::vector<std::string>& rows, std::string* error = nullptr);

    int MaxCols() const override { return cols_; }
    int MaxRows() const override { return rows_; }
    bool HasSquare(Vector2Int cell) const override;
    bool CanGoInto(Vector2Int cell) const override;
    bool CanGoOut(Vector2Int cell) const override;
    bool IsDirectionRestricted(Vector2Int cell, Vector2Int step) const override;
    std::optional<PieceView> Piece(Vector2Int cell) const override;

    // Null outside the board.
    Cell* At(Vector2Int cell);
    const Cell* At(Vector2Int cell) const;
    // Puts a piece (or none) on a square; ignored outside the board.
    void SetPiece(Vector2Int cell, std::optional<PieceView> piece);
    // A simple piece of that colour.
    void SetColor(Vector2Int cell, int color);
    // Exchanges the pieces of two squares.
    void Swap(Vector2Int a, Vector2Int b);

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace Glintfield::Scripts::System::Combiner
