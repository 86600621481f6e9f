#pragma once
// The failure explosion of an expired time bomb: it flies to the middle of the board while it
// grows, shakes for a second, bursts with a splash in its colour and a widening wave, and then
// runs its OnExlodeAnimationFinished.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Items {
class itemTimeBomb;
}

namespace Glintfield::Scripts::GUI {

class BombFailedAnimation : public engine::Component {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kWaveSeconds = 1.0f;

    // Starts the explosion of `bomb` (the component is added to its object).
    static void ExlodeAnimation(Items::itemTimeBomb& bomb);

private:
    engine::Routine Run();
};

}  // namespace Glintfield::Scripts::GUI
