#pragma once
// The level-start popup's own labels: "Level N" in its ribbon, the best stars so far, and what
// the level asks for. Filled each time the popup opens.
#include "platform/engine/Component.h"

namespace Glintfield::Scenes {

class LevelPopupInfo : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace Glintfield::Scenes
