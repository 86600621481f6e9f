#pragma once
// Splits a simple polygon into convex pieces of at most maxVertices corners, each counter-clockwise:
// ear clipping, then merging neighbouring pieces while they stay convex.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class ConvexDecomposition {
public:
    // Empty when the outline has no area. A self-crossing outline falls back to a triangle fan.
    static std::vector<std::vector<Vector2>> Split(const std::vector<Vector2>& outline, int maxVertices = 8);
    static float SignedArea(const std::vector<Vector2>& polygon);
    static bool IsConvex(const std::vector<Vector2>& ccwPolygon);
};

}  // namespace engine
