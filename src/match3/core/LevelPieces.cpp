/*
 * Lets callers check whether pieces on the current level's board are still falling or being
 * destroyed, and punch the scale of one piece. Without a level manager or a board, both functions
 * return false.
 */
#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelHintHost.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "platform/tween/Tweens.h"

namespace Glintfield::Scripts::Core::LevelPieces {

bool AnyMoving() {
    const LevelManager* lm = LM();
    Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return false;
    for (Blocks::Square* s : board->GetSquares()) {
        if (const Items::Item* it = s->item(); it && (it->falling() || it->destroying)) return true;
    }
    return false;
}

bool Pulse(int col, int row) {
    const LevelManager* lm = LM();
    Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    Blocks::Square* s = board ? board->GetSquare(col, row, true) : nullptr;
    Items::Item* it = s ? s->item() : nullptr;
    // A piece already being destroyed is left alone, so true means a punch really started.
    if (!it || it->destroying) return false;
    engine::Tweens::PunchScale(*it->transform(), {0.18f, 0.18f, 0}, 0.6f, 6, 0.5f);
    return true;
}

}  // namespace Glintfield::Scripts::Core::LevelPieces
