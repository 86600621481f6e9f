#pragma once
// The level map's events: a level tapped, and the map having reached a new level. The map raises
// them; the economy listens.
#include "platform/engine/Event.h"

namespace Glintfield::Scripts::Core {

struct LevelReachedEventArgs {
    int Number = 0;
};

class MapEvents {
public:
    static engine::Event<const LevelReachedEventArgs&>& LevelSelected() {
        static engine::Event<const LevelReachedEventArgs&> event;
        return event;
    }
    static engine::Event<>& LevelReached() {
        static engine::Event<> event;
        return event;
    }
};

}  // namespace Glintfield::Scripts::Core
