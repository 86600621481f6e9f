#pragma once
// The world half of pointer routing: the topmost 2D collider under a world point. Topmost is the
// collider whose object (or nearest parent) draws in front: higher sorting layer, then higher
// sortingOrder, then nearer the camera (smaller z). Objects on the "Ignore Raycast" layer are skipped.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

GameObject* PickTopmostCollider(Vector2 worldPoint);

}  // namespace engine
