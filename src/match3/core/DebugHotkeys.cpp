/*
 * Maps configured keys to developer actions. Each Update collects the actions whose keys fired and
 * sends them one by one to the act hook if it is set, otherwise to Perform, which works on the
 * running level.
 */
#include "match3/core/DebugHotkeys.h"

#include <algorithm>

#include "core/IMenus.h"
#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"

namespace Glintfield::Scripts::Core {

void DebugHotkeys::Awake() { settings = DebugSettings::Load(); }

std::vector<DebugAction> DebugHotkeys::Fired() const {
    std::vector<DebugAction> fired;
    if (!settings.enableHotkeys) return fired;
    // An empty key name turns that one action off without asking the input system.
    auto down = [](const std::string& key) { return !key.empty() && engine::Input::GetKeyDown(key); };
    if (down(settings.Regen)) fired.push_back(DebugAction::Regen);
    if (down(settings.Win)) fired.push_back(DebugAction::Win);
    if (down(settings.Lose)) fired.push_back(DebugAction::Lose);
    if (down(settings.Restart)) fired.push_back(DebugAction::Restart);
    if (down(settings.SubSwitch)) fired.push_back(DebugAction::SubSwitch);
    if (!settings.Back.empty() && engine::Input::GetKeyUp(settings.Back)) fired.push_back(DebugAction::Back);
    return fired;
}

void DebugHotkeys::Perform(DebugAction action) {
    LevelManager* lm = LM();
    if (!lm) return;
    switch (action) {
        case DebugAction::Regen:
            lm->NoMatches();
            break;
        case DebugAction::Win:
            // The win state is entered with at least one star: 0 becomes 1, while 2 stays 2. The
            // full three are set only after the state change.
            lm->stars = std::max(lm->stars, 1);
            lm->gameStatus(GameState::PreWinAnimations);
            lm->stars = 3;
            break;
        case DebugAction::Lose:
            // Leaves one move or second instead of switching state, so the level is not lost at
            // this very moment.
            if (lm->levelData) lm->levelData->limit = 1;
            break;
        case DebugAction::Restart:
            lm->RestartLevel();
            break;
        case DebugAction::SubSwitch:
            lm->gameStatus(GameState::ChangeSubLevel);
            break;
        case DebugAction::Back:
            // Back depends on the state: it opens the pause menu in play, quits on the map and
            // does nothing elsewhere.
            if (lm->gameStatus() == GameState::Playing) {
                IMenus::Instance().ShowPanel("MenuPause");
            } else if (lm->gameStatus() == GameState::Map) {
                engine::Application::Quit();
            }
            break;
    }
}

void DebugHotkeys::Update() {
    // The list is complete before the first action runs, so an action that changes settings or
    // state does not alter which others fire this frame.
    for (const DebugAction action : Fired()) {
        if (act) {
            act(action);
        } else {
            Perform(action);
        }
    }
}

}  // namespace Glintfield::Scripts::Core
