#pragma once
// The in-level booster the player arms: arming locks the other kinds' buttons, clearing it while
// playing spends it, extra moves and extra time act at once, and an armed bomb goes off on the
// next pressed piece. The armed kind itself is the level controller's activatedBoost.
#include "core/BoostType.h"

namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::Core {

class LevelManager;

class BoosterArming {
public:
    explicit BoosterArming(LevelManager& lm) : lm_(lm) {}
    BoosterArming(const BoosterArming&) = delete;
    BoosterArming& operator=(const BoosterArming&) = delete;

    // Arms `type`, or with None clears the armed kind.
    void Arm(BoostType type);
    void Lock();
    void Unlock();
    // An armed bomb goes off on the pressed piece; false when none is armed or the piece cannot take it.
    bool FireOn(Items::Item& item);

private:
    LevelManager& lm_;
};

}  // namespace Glintfield::Scripts::Core
