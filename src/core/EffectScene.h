#pragma once
// An object that sends the player to the match-3 scene "game" as soon as it starts (placed in a
// scene that only plays an effect before the map).
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Core {

class EffectScene : public engine::Cloneable<EffectScene> {
public:
    static constexpr const char* kTargetScene = "game";
    void Start() override;
};

}  // namespace Glintfield::Scripts::Core
