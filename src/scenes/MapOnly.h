#pragma once
// A button shown only on the map (the settings button): hidden and untouchable during a level.
#include "platform/engine/Component.h"

namespace Glintfield::Scenes {

class MapOnly : public engine::Component {
public:
    void Update() override;
};

}  // namespace Glintfield::Scenes
