#pragma once
// World-space outline of one collider piece, for a debug overlay.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider2D;

struct PhysicsDebugShape {
    enum class Body { Static, Kinematic, Dynamic };
    std::vector<Vector2> points;  // outline in world units
    bool closed = true;           // false for edge segments
    bool isTrigger = false;
    bool awake = false;
    Body body = Body::Static;
    Handle<Collider2D> collider;
};

}  // namespace engine
