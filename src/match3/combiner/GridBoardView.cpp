/*
 * Keeps a board as a row-by-row array of cells and answers the IBoardView questions from it.
 * FromField first sets up squares, movement flags and placed pieces, then makes a second pass for
 * borders, which need both squares of a pair; FromPicture parses text and goes the same way. Reads
 * and writes pass through At, which gives null outside the board, so the queries answer no and the
 * setters do nothing there.
 */
#include "match3/combiner/GridBoardView.h"

#include <utility>

#include "match3/level/LevelPicture.h"

namespace Glintfield::Scripts::System::Combiner {

namespace {

using Blocks::SquareTypes;
using Items::ItemsTypes;

// The result indexes Cell::restricted, whose order must match kCrossSteps: down 0, up 1, left 2,
// right 3. Any other step gives -1.
int StepIndex(Vector2Int step) {
    for (int i = 0; i < 4; ++i) {
        if (kCrossSteps[i] == step) return i;
    }
    return -1;
}

// The same movement flags as the shipped block templates.
void ApplyTopLayer(GridBoardView::Cell& cell, SquareTypes top) {
    // WireBlock only holds its piece in place; the blocks below it in the list also let nothing
    // enter.
    switch (top) {
        case SquareTypes::WireBlock:
            cell.canGoOut = false;
            break;
        case SquareTypes::SolidBlock:
        case SquareTypes::ThrivingBlock:
        case SquareTypes::UndestrBlock:
        case SquareTypes::BigBlock:
            cell.canGoInto = false;
            cell.canGoOut = false;
            break;
        default:
            break;
    }
}

PieceView PlacedPiece(ItemsTypes kind, int color, bool tutorialItem) {
    PieceView piece;
    piece.kind = kind;
    piece.color = color;
    piece.tutorialItem = tutorialItem;
    // With combinable off, CanJoin refuses these kinds, so they never count towards a match.
    if (kind == ItemsTypes::INGREDIENT || kind == ItemsTypes::SPIRAL) {
        piece.combinable = false;
        piece.combinableWithBonus = false;
    }
    return piece;
}

}  // namespace

// Neither size may be negative, as the product is converted to an unsigned count.
GridBoardView::GridBoardView(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {
    // A default Cell is a hole, so each one has to be switched on.
    for (auto& c : cells_) c.square = true;
}

GridBoardView GridBoardView::FromField(const Level::FieldData& field) {
    GridBoardView view(field.maxCols, field.maxRows);
    for (int r = 0; r < field.maxRows; ++r) {
        for (int c = 0; c < field.maxCols; ++c) {
            Cell& cell = *view.At({c, r});
            const Level::SquareBlocks* s = field.GetSquare(c, r);
            if (!s || s->IsHole()) {
                cell = Cell{};
                continue;
            }
            ApplyTopLayer(cell, s->TopType());
            // The spiral is stored as a block in the field but becomes a piece here, without
            // colour, and takes precedence over an item placed on the same square.
            if (s->TopType() == SquareTypes::SpiralBlock) {
                cell.piece = PlacedPiece(ItemsTypes::SPIRAL, -1, true);
            } else if (s->item && s->item->IsPlaced()) {
                cell.piece = PlacedPiece(s->item->ItemType, s->item->Color, true);
            }
        }
    }
    // Squares whose flows point at each other are not neighbours.
    for (int r = 0; r < field.maxRows; ++r) {
        for (int c = 0; c < field.maxCols; ++c) {
            const Level::SquareBlocks* s = field.GetSquare(c, r);
            if (!s || s->IsHole()) continue;
            // Looking only right and down visits each pair once; both sides of the border are
            // written below.
            for (Vector2Int step : {kStepRight, kStepDown}) {
                const Level::SquareBlocks* n = field.GetSquare(c + step.x, r + step.y);
                // The bounds test also protects the writes below, which use the result of At
                // without a null check.
                if (!n || n->IsHole() || c + step.x >= field.maxCols || r + step.y >= field.maxRows) continue;
                const engine::Vector2 sum = s->direction + n->direction;
                // Directions that cancel make a border: (0,-1) and (0,1) add up to length 0, while
                // two equal ones give a squared length of 4. The small tolerance absorbs float
                // rounding.
                if (sum.SqrMagnitude() > 1e-10f) continue;
                view.At({c, r})->restricted[StepIndex(step)] = true;
                view.At({c + step.x, r + step.y})->restricted[StepIndex({-step.x, -step.y})] = true;
            }
        }
    }
    return view;
}

std::optional<GridBoardView> GridBoardView::FromPicture(const std::vector<std::string>& rows, std::string* error) {
    auto field = Level::LevelPicture::Parse(rows, error);
    if (!field) return std::nullopt;
    return FromField(*field);
}

GridBoardView::Cell* GridBoardView::At(Vector2Int cell) {
    if (!Inside(cell)) return nullptr;
    return &cells_[static_cast<std::size_t>(cell.y * cols_ + cell.x)];
}

const GridBoardView::Cell* GridBoardView::At(Vector2Int cell) const {
    if (!Inside(cell)) return nullptr;
    return &cells_[static_cast<std::size_t>(cell.y * cols_ + cell.x)];
}

bool GridBoardView::HasSquare(Vector2Int cell) const {
    const Cell* c = At(cell);
    return c && c->square;
}

bool GridBoardView::CanGoInto(Vector2Int cell) const {
    const Cell* c = At(cell);
    return c && c->square && c->canGoInto;
}

bool GridBoardView::CanGoOut(Vector2Int cell) const {
    const Cell* c = At(cell);
    return c && c->square && c->canGoOut;
}

bool GridBoardView::IsDirectionRestricted(Vector2Int cell, Vector2Int step) const {
    const Cell* c = At(cell);
    const int i = StepIndex(step);
    // The index is tested before use, so a step that is not one of the four counts as
    // unrestricted.
    return c && i >= 0 && c->restricted[i];
}

std::optional<PieceView> GridBoardView::Piece(Vector2Int cell) const {
    const Cell* c = At(cell);
    // A piece stored on a hole stays hidden from the rules.
    if (!c || !c->square) return std::nullopt;
    return c->piece;
}

void GridBoardView::SetPiece(Vector2Int cell, std::optional<PieceView> piece) {
    if (Cell* c = At(cell)) c->piece = std::move(piece);
}

void GridBoardView::SetColor(Vector2Int cell, int color) {
    // Starts from a fresh piece, so the kind and flags of the one before are lost.
    PieceView piece;
    piece.color = color;
    SetPiece(cell, piece);
}

void GridBoardView::Swap(Vector2Int a, Vector2Int b) {
    Cell* ca = At(a);
    Cell* cb = At(b);
    // Only the pieces trade places; blocks and borders belong to the squares and stay.
    if (ca && cb) std::swap(ca->piece, cb->piece);
}

}  // namespace Glintfield::Scripts::System::Combiner
