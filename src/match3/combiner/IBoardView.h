#pragma once
// What the match rules and the hint search read of a board. The rules never change the board:
// they answer with board cells, and the caller acts on the pieces standing there.
#include <optional>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::System::Combiner {

using Level::Vector2Int;

// One piece as the rules see it.
struct PieceView {
    int color = -1;
    Items::ItemsTypes kind = Items::ItemsTypes::NONE;
    bool combinable = true;           // template value: may match and join bonus swaps
    bool combinableWithBonus = true;  // template value: may be swapped with a bonus piece
    bool falling = false;
    bool destroying = false;
    bool justCreated = false;   // generated and still entering the board
    bool tutorialItem = false;  // placed by the level designer
};

// Board coordinates are (column, row), row 0 at the top. A step is (dCol, dRow): up is (0, -1).
class IBoardView {
public:
    virtual ~IBoardView() = default;

    virtual int MaxCols() const = 0;
    virtual int MaxRows() const = 0;
    // A square stands here: false for holes and for cells outside the board.
    virtual bool HasSquare(Vector2Int cell) const = 0;
    // A piece may be moved into / out of the square (its top layer allows it and can be destroyed).
    virtual bool CanGoInto(Vector2Int cell) const = 0;
    virtual bool CanGoOut(Vector2Int cell) const = 0;
    // The square has no neighbour in this step (a border between squares whose flows meet).
    virtual bool IsDirectionRestricted(Vector2Int cell, Vector2Int step) const = 0;
    // The piece on the square, if any.
    virtual std::optional<PieceView> Piece(Vector2Int cell) const = 0;

    bool Inside(Vector2Int cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < MaxCols() && cell.y < MaxRows();
    }
    // The neighbour one step away, honouring borders; nullopt for holes, borders and the edge.
    std::optional<Vector2Int> Neighbor(Vector2Int cell, Vector2Int step) const {
        const Vector2Int next{cell.x + step.x, cell.y + step.y};
        if (!HasSquare(next) || IsDirectionRestricted(cell, step)) return std::nullopt;
        return next;
    }
};

// The four board steps in the order the board lists neighbours: bottom, top, left, right.
inline constexpr Vector2Int kStepDown{0, 1};
inline constexpr Vector2Int kStepUp{0, -1};
inline constexpr Vector2Int kStepLeft{-1, 0};
inline constexpr Vector2Int kStepRight{1, 0};
inline constexpr Vector2Int kCrossSteps[4] = {kStepDown, kStepUp, kStepLeft, kStepRight};

}  // namespace Glintfield::Scripts::System::Combiner
