#pragma once
// The touch tests of the hero gadgets: a zero-length ray at the touch point, which finds the
// collider containing it (the hero scenes let queries start inside colliders).
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace Glintfield::HeroGame {

// The touch point in world space, through the main camera (or the screen point when none).
engine::Vector2 TouchWorld(engine::Vector2 screen);
engine::RaycastHit2D TouchRay(engine::Vector2 screen, const char* layer);

}  // namespace Glintfield::HeroGame
