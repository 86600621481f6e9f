/*
 * Passes a press to the manager's movePin under the object's own name, looking the manager up on
 * the press itself if Update has not found it yet.
 */
#include "puzzle_pins/UiButton.h"

#include "platform/engine/GameObject.h"
#include "puzzle_pins/PuzzleManager.h"

namespace Glintfield::Scripts::Puzzle {

void UiButton::Update() {
    if (!manager) manager = PuzzleManager::Instance;
}

void UiButton::OnPointerDown(const engine::PointerEventData&) {
    if (!manager) manager = PuzzleManager::Instance;
    // movePin compares the name in lower case.
    if (PuzzleManager* pm = manager.get()) pm->movePin(gameObject()->name());
}

}  // namespace Glintfield::Scripts::Puzzle
