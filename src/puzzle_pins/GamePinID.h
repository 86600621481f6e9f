#pragma once
// A puzzle pin's place in a hero level. It sits at "Box/Box" below the trigger area that notices
// an approaching pin, and shows the empty socket until its pin is installed, then the pin's picture.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace Glintfield::Scripts::Puzzle {

class GamePinID : public engine::Component {
public:
    int pinId = 0;
    bool isPinPlaced = false;
    std::vector<engine::Handle<engine::GameObject>> allPins;
    // What the slot draws: the empty socket, then the installed pin.
    engine::Handle<engine::SpriteRenderer> look;

    void Start() override;
    // The start steps, run once; the placement bar runs them before its first refresh.
    void EnsureStarted();
    void ShowPin(const engine::SpriteRef& picture);

private:
    bool started_ = false;
};

}  // namespace Glintfield::Scripts::Puzzle
