#pragma once
// One coin of the win menu flying into the piggy bank: it arcs from where it was placed to the
// bank in game time, shrinking to half its size, and hides itself on arrival.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Glintfield::Scripts::GUI {

class CoinFlyToPiggyBank : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kShrinkSeconds = 0.3f;
    // How far the arc rises above the straight line, in canvas units.
    static constexpr float kArcHeight = 260.0f;

    // Where the coin goes (the bank on the win menu).
    engine::Handle<engine::GameObject> _piggObject;
    // Called once the coin has reached the bank.
    std::function<void()> onReach;

    // Shows the coin and starts its flight from where it stands now.
    void LetSGo();
    // The coin has arrived: it hides, and the bank hears of it.
    void ReachItem();
    bool flying() const { return flying_; }

    void Update() override;

private:
    engine::Vector3 from_{}, control_{}, to_{}, scale_{1, 1, 1};
    float elapsed_ = 0;
    bool flying_ = false;
    bool scaleKnown_ = false;
};

}  // namespace Glintfield::Scripts::GUI
