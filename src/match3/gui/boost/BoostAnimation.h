#pragma once
// The object a fired in-level booster leaves on the board: it plays its animation over the
// square, shows its effect, then does its work (one piece for the bomb, the 3 x 3 block for the
// area booster) and asks for a settle cycle.
#include "core/BoostType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Glintfield::Scripts::Blocks {
class Square;
}

namespace Glintfield::Scripts::GUI::Boost {

class BoostAnimation : public engine::Component {
public:
    static constexpr const char* kAreaPrefab = "Boosts/area_explosion";
    static constexpr const char* kSimplePrefab = "Boosts/simple_explosion";
    static constexpr float kAnimationSeconds = 0.5f;

    engine::Handle<Blocks::Square> square;
    Core::BoostType kind = Core::BoostType::None;

    // The two booster objects as templates (once per run).
    static void Register();

    void Start() override;
    // The effect step of the animation: the fireworks at the object.
    void ShowEffect();
    // The animation is over: the booster's work on the board.
    void OnFinished(Core::BoostType boostKind);

private:
    engine::Routine Play();
};

}  // namespace Glintfield::Scripts::GUI::Boost
