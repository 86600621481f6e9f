/*
 * Turns the hint's cell and direction into a live piece on the board, marks that piece as the one
 * to move, and loops the hand over it. Enabling the hand starts this only when the manager already
 * reports a hint as shown, so the manager has to set that state before it activates the overlay.
 * The hint data must also be in place by then, because cell and direction are read once and kept
 * for the whole animation.
 */
#include "match3/tutorial/HandTutorial.h"

#include <algorithm>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/Item.h"
#include "match3/tutorial/TutorialHints.h"
#include "match3/tutorial/TutorialManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Glintfield::Scripts::GUI {

void HandTutorial::OnEnable() {
    // Only a hint the manager put on screen holds the level's input.
    if (const TutorialManager* manager = tutorialManager.get(); manager && manager->Showed()) PrepareAnimateHand();
}

Items::Item* HandTutorial::TipItem() const { return tipItem.get(); }

void HandTutorial::PrepareAnimateHand() {
    Core::LevelManager* lm = Core::LM();
    const Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    const Level::Vector2Int cell = TutorialHints::TipItem();
    Blocks::Square* sq = board ? board->GetSquare(cell.x, cell.y, true) : nullptr;
    Items::Item* piece = sq ? sq->item() : nullptr;
    tipItem = engine::Handle<Items::Item>(piece);
    vDirection = TutorialHints::Direction();
    if (TutorialManager* manager = tutorialManager.get()) {
        // Called even when no piece was found: a null piece takes the mark off the previous one.
        manager->MarkUsable(piece, vDirection);
    } else if (piece) {
        piece->tutorialUsableItem = true;
    }
    // Set before the check for a missing piece, so tutorial time starts even when the hand has
    // nothing to point at.
    if (lm) lm->tutorialTime = true;
    if (!piece) return;
    const engine::Vector3 start = piece->transform()->position() + kOffset;
    transform()->SetPosition(start);
    // A piece at (2, 3) with direction (1, 0) gives a slide from (2.5, 2.5) to (3.5, 2.5), which
    // takes one second.
    StartCoroutine(AnimateHand(start, start + engine::Vector3{vDirection.x, vDirection.y, 0}));
}

engine::Routine HandTutorial::AnimateHand(engine::Vector3 start, engine::Vector3 end) {
    // The floor keeps the division below defined when the direction is zero and start equals end.
    const float distance = std::max(engine::Vector3::Distance(start, end), 0.01f);
    // Runs while the overlay is shown: hiding it deactivates the hand, which ends the routine.
    for (;;) {
        const float startTime = engine::Time::time();
        float fraction = 0;
        while (fraction < 1.0f) {
            co_await engine::WaitForFixedUpdate();
            // Progress comes from elapsed time, not from a step count, so uneven steps don't
            // change the speed. The clamp makes the last value exactly 1, which lands the hand on
            // the end point and ends the loop.
            fraction = std::clamp((engine::Time::time() - startTime) * kSpeed / distance, 0.0f, 1.0f);
            transform()->SetPosition(engine::Vector3::Lerp(start, end, fraction));
        }
        // Leaves the hand at the end point for one more physics step before it jumps back.
        co_await engine::WaitForFixedUpdate();
        transform()->SetPosition(start);
    }
}

}  // namespace Glintfield::Scripts::GUI
