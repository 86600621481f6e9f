#pragma once
// Marks the highlight under the point the character stands on (or walks to); at most one exists.
#include "platform/engine/Component.h"

namespace Glintfield::Scripts::MapScripts {

class IdleCircleMapEffect : public engine::Component {
public:
    // A slow pulse so the next level catches the eye.
    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace Glintfield::Scripts::MapScripts
