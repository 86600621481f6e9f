/*
 * Turns and pulses the highlight from one running clock.
 */
#include "match3/map/IdleCircleMapEffect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Glintfield::Scripts::MapScripts {

void IdleCircleMapEffect::Update() {
    phase_ += engine::Time::deltaTime();
    // Swings between 0.92 and 1.08, one beat about every 1.57 seconds.
    const float pulse = 1.0f + 0.08f * std::sin(phase_ * 4.0f);
    transform()->SetLocalEulerZ(phase_ * 40.0f);
    transform()->SetLocalScale({1.24f * pulse, 1.0f * pulse, 1});
}

}  // namespace Glintfield::Scripts::MapScripts
