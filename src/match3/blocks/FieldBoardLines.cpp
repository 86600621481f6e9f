// The board's line and neighbourhood queries the match rules and bonus pieces use.
#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/items/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::Scripts::Blocks {

using Items::Item;

namespace {

// The squares of one board line (a row or a column) that are not holes, in board order.
std::vector<Square*> LineSquares(const FieldBoard* board, int col, int row, int dCol, int dRow) {
    std::vector<Square*> out;
    if (!board) return out;
    // Exactly one of dCol and dRow is 1, so the walk moves along one line and ends when the moving
    // index reaches its limit. Row 2 of a board 9 columns wide visits (0,2) to (8,2). The fixed
    // index is tested as well, so one past the board's end gives an empty list.
    for (; col < board->maxCols() && row < board->maxRows(); col += dCol, row += dRow) {
        if (Square* s = board->GetSquare(col, row); s && !s->IsNone()) out.push_back(s);
    }
    return out;
}

// Squares without a piece are skipped, so a position in the result does not tell the column or
// row; ask the piece's square for that.
std::vector<Item*> PiecesOn(const std::vector<Square*>& squares) {
    std::vector<Item*> out;
    for (Square* s : squares) {
        if (Item* it = s->item()) out.push_back(it);
    }
    return out;
}

}  // namespace

std::vector<Square*> FieldBoard::GetRowSquare(int row) const { return LineSquares(this, 0, row, 1, 0); }
std::vector<Square*> FieldBoard::GetColumnSquare(int col) const { return LineSquares(this, col, 0, 0, 1); }
std::vector<Item*> FieldBoard::GetRow(int row) const { return PiecesOn(GetRowSquare(row)); }
std::vector<Item*> FieldBoard::GetColumn(int col) const { return PiecesOn(GetColumnSquare(col)); }

// The result has nine entries with the square itself at index 4. For the square at column 0, row
// 0, entries 0 to 3 and 6 lie outside the board.
std::vector<Square*> FieldBoard::GetSquaresAroundSquare(const Square& square) const {
    std::vector<Square*> out;
    for (int r = square.row - 1; r <= square.row + 1; ++r) {
        for (int c = square.col - 1; c <= square.col + 1; ++c) out.push_back(GetSquare(c, r));
    }
    return out;
}

std::vector<Item*> FieldBoard::GetItemsAround8(const Square& square) const {
    std::vector<Item*> out;
    // Lines to two neighbours can find the same moving piece, so each piece is added once, in the
    // order it is first found.
    auto add = [&out](Item* it) {
        if (it && std::find(out.begin(), out.end(), it) == out.end()) out.push_back(it);
    };
    const engine::Vector3 from3 = square.GetPosition();
    const engine::Vector2 from{from3.x, from3.y};
    const float width = squareWidth > 0 ? squareWidth : 1.2f;
    // Brings the colliders up to date with transforms moved since the last physics step, before
    // any line is cast.
    engine::Physics2D::SyncTransforms();
    for (Square* s : GetSquaresAroundSquare(square)) {
        if (!s || s == &square || s->IsNone()) continue;
        const engine::Vector3 to3 = s->GetPosition();
        const engine::Vector2 to{to3.x, to3.y};
        // The line finds pieces where they are, moving ones included; the hit nearest to the
        // square counts, and only when it is on or next to that square.
        Item* best = nullptr;
        // The limit for a hit to count: with a width of 1.2 a piece must be less than 0.9 from the
        // neighbour's centre.
        float bestDistance = 0.75f * width;
        int hits = 0;
        for (const auto& hit : engine::Physics2D::LinecastAll(from, to, engine::LayerMask::GetMask("Item"))) {
            // The counter rises before the skips below, so a hit on the centre square's own piece
            // uses up one of the three.
            if (++hits > 3) break;
            engine::Collider2D* c = hit.collider();
            Item* it = c ? c->GetComponentInParent<Item>() : nullptr;
            if (!it || it->square.get() == &square) continue;
            const engine::Vector3 p = it->transform()->position();
            const float d = engine::Vector2::Distance({p.x, p.y}, to);
            if (d < bestDistance) {
                bestDistance = d;
                best = it;
            }
        }
        // Without a physics world (headless tools) the square's own piece stands in.
        add(best ? best : s->item());
    }
    return out;
}

std::vector<Item*> FieldBoard::GetItemsAround9(const Square& square) const {
    std::vector<Item*> out = GetItemsAround8(square);
    // The centre piece comes last, and an empty centre square leaves the list as it was.
    if (Item* own = square.item(); own && std::find(out.begin(), out.end(), own) == out.end()) out.push_back(own);
    return out;
}

void FieldBoard::ShowStripes(const std::string& prefab, engine::GameObject& obj, bool horizontal) {
    if (prefab.empty() || !engine::Prefabs::Has(prefab)) return;
    const engine::Vector3 p = obj.transform()->position();
    // A horizontal line shows the prefab unturned and a vertical one turns it by 90 degrees.
    if (auto* fx = engine::Prefabs::Instantiate(prefab, {p.x, p.y, p.z - 0.5f}, horizontal ? 0.0f : 90.0f))
        engine::Destroy(fx, 1.0f);
}

}  // namespace Glintfield::Scripts::Blocks
