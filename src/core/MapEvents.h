#pragma once
// The level map's events: a level tapped, and the map having reached a new level. The map raises
// them; the economy listens.
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

struct LevelReachedEventArgs {
    int Number = 0;
};

class MapEvents {
public:
    static engine::Event<const LevelReachedEventArgs&>& LevelSelected() {
        static engine::GameValue<engine::Event<const LevelReachedEventArgs&>> event;
        return event.value();
    }
    static engine::Event<>& LevelReached() {
        static engine::GameValue<engine::Event<>> event;
        return event.value();
    }
};

}  // namespace Glintfield::Scripts::Core
