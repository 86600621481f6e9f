#pragma once
// The hand of the tutorial overlay: while the overlay is shown it slides from the piece to move in
// the direction of the swap, one unit per second, step by physics step, and starts over.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::GUI {

class TutorialManager;

class HandTutorial : public engine::Component {
public:
    static constexpr float kSpeed = 1.0f;  // units per second
    // Where the fingertip sits relative to the piece's centre.
    static constexpr engine::Vector3 kOffset{0.5f, -0.5f, 0};

    engine::Handle<TutorialManager> tutorialManager;

    void OnEnable() override;
    void PrepareAnimateHand();
    engine::Routine AnimateHand(engine::Vector3 start, engine::Vector3 end);

    Items::Item* TipItem() const;
    engine::Vector2 Direction() const { return vDirection; }

private:
    engine::Handle<Items::Item> tipItem;
    engine::Vector2 vDirection;
};

}  // namespace Glintfield::Scripts::GUI
