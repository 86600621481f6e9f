#pragma once
// The match-3 level controller as the economy and the map reach it: a level start after a life was
// spent, the level-start popup's loading, the number of levels.
#include "core/ILevelFlow.h"

namespace Glintfield::Scripts::Core {

class LevelFlow : public ILevelFlow {
public:
    void PrepareGame() override;
    void MenuPlayLoadLevel(int number) override;
    bool TestGameButtonEnable() const override;
    int GetLastLevelNum() const override;

    // Makes this the game's level flow.
    static void Install();
};

}  // namespace Glintfield::Scripts::Core
