#pragma once
// Developer keys on the level: regenerate the board, win, lose, restart, switch boards, and the
// back key. They act only when the debug settings switch them on; each frame they are read before
// the level reads its own input.
#include <functional>
#include <vector>

#include "core/DebugSettings.h"
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Core {

enum class DebugAction { Regen, Win, Lose, Restart, SubSwitch, Back };

class DebugHotkeys : public engine::Component {
public:
    // Loaded from the settings asset on Awake; tests and tools may set it afterwards.
    DebugSettings settings;
    // What an action does; the default acts on the running level (see Perform).
    std::function<void(DebugAction)> act;

    // The actions whose keys fired this frame, in the order above (Back fires on release).
    std::vector<DebugAction> Fired() const;
    // The action on the running level; nothing outside a level, or for Back outside play and the map.
    static void Perform(DebugAction action);

    void Awake() override;
    void Update() override;
};

}  // namespace Glintfield::Scripts::Core
