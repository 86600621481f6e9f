#pragma once
// Button actions shared by the level-start popup and the restart: start the selected level, or
// send the player to the life shop when there is no life to spend.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::GUI {

class GUIUtils : public engine::Component {
public:
    // True when the level started (a life was spent, or an infinite period runs).
    static bool StartGame();
    static void BuyLifeShop();
};

}  // namespace Glintfield::Scripts::GUI
