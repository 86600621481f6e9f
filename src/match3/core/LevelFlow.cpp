/*
 * Passes level starts from the economy and the map on to the running LevelManager; without one,
 * nothing is started.
 */
#include "match3/core/LevelFlow.h"

#include <memory>

#include "core/InitScript.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LoadingManager.h"

namespace Glintfield::Scripts::Core {

// The win sequence reads the flag set here to decide whether a life is given back.
void LevelFlow::PrepareGame() {
    LevelManager* lm = LM();
    if (!lm) return;
    // The economy calls this right after spending the life (none during an infinite period).
    lm->LifeSpent(!InitScript::isInfiniteLifeEnable);
    lm->gameStatus(GameState::PrepareGame);
}

void LevelFlow::MenuPlayLoadLevel(int number) {
    // Raised even without a controller; the number is not passed on.
    LevelManager::MenuPlayEvent();
    if (LevelManager* lm = LM()) lm->LoadLevel();
    (void)number;
}

bool LevelFlow::TestGameButtonEnable() const {
    const LevelManager* lm = LM();
    return lm && lm->TestGameButtonEnable;
}

int LevelFlow::GetLastLevelNum() const { return Level::LoadingManager::GetLastLevelNum(); }

void LevelFlow::Install() { ILevelFlow::SetInstance(std::make_shared<LevelFlow>()); }

}  // namespace Glintfield::Scripts::Core
