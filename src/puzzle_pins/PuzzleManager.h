#pragma once
// The play screen's puzzle-pin step. Pins, ropes and pads stay inert until every puzzle pin of the
// level is installed (`_isDragStarted`). Until pins can be placed by hand, a level whose missing
// pins are all collected (or that misses none) starts at once; otherwise the screen says how many
// pins the match-3 mode still owes.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Services.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::Puzzle {

class PuzzleManager : public engine::Component {
public:
    static inline engine::GameValue<bool> _isDragStarted{false};
    // Set by tools that play a level directly (solver, --hero-level): its pins count as installed.
    static inline engine::GameValue<bool> forceInstalled{false};

    int heroLevel = 0;            // the hero level on screen
    engine::Handle<engine::Text> notice;  // the "pins missing" line, hidden once play starts

    void Awake() override;
    void Start() override;
    void Update() override;

    // How many pins the catalogue entry of `heroLevel` still waits for (0 when it plays).
    static int MissingPins(int heroLevel);
};

}  // namespace Glintfield::Scripts::Puzzle
