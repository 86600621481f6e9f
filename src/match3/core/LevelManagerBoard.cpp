// The level controller's queries on the current board, used by the match rules and bonus pieces;
// the board answers them.
#include "match3/blocks/FieldBoard.h"
#include "match3/core/LevelManager.h"

namespace Glintfield::Scripts::Core {

using Blocks::Square;
using Items::Item;

// Forwards every lookup to whatever board field() returns at the moment of the call and keeps no
// result, so the same call can reach a different board once the sublevel has changed. Without a
// current board the lookups still answer: a null square, an empty list, or nine nulls for the 3 x
// 3 block. Callers can therefore loop over a list without testing for a board, but must test a
// single square.
Square* LevelManager::GetSquare(int col, int row, bool safe) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetSquare(col, row, safe) : nullptr;
}

std::vector<Square*> LevelManager::GetRowSquare(int row) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetRowSquare(row) : std::vector<Square*>{};
}
std::vector<Square*> LevelManager::GetColumnSquare(int col) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetColumnSquare(col) : std::vector<Square*>{};
}
std::vector<Item*> LevelManager::GetRow(int row) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetRow(row) : std::vector<Item*>{};
}
std::vector<Item*> LevelManager::GetColumn(int col) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetColumn(col) : std::vector<Item*>{};
}
// The fallback holds nine nulls, not an empty list, because the result is positional: entry 4 is
// the middle of the block, and code that indexes 0 to 8 stays in range.
std::vector<Square*> LevelManager::GetSquaresAroundSquare(const Square& square) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetSquaresAroundSquare(square) : std::vector<Square*>(9, nullptr);
}
std::vector<Item*> LevelManager::GetItemsAround8(const Square& square) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetItemsAround8(square) : std::vector<Item*>{};
}
std::vector<Item*> LevelManager::GetItemsAround9(const Square& square) const {
    const Blocks::FieldBoard* board = field();
    return board ? board->GetItemsAround9(square) : std::vector<Item*>{};
}

void LevelManager::StripedShow(engine::GameObject& obj, bool horrizontal) {
    Blocks::FieldBoard::ShowStripes(stripesEffect, obj, horrizontal);
}

}  // namespace Glintfield::Scripts::Core
