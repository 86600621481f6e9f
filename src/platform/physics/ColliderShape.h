#pragma once
// A collider's geometry in its own object's space (before the transform's scale), as convex pieces.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    Vector2 center;               // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon: convex, at most 8; edge: exactly 2
};

}  // namespace engine
