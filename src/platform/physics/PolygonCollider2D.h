#pragma once
// A simple polygon of any size and winding; concave ones are split into convex pieces.
#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& points() const { return points_; }
    void set_points(std::vector<Vector2> pts);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_;
    mutable std::vector<std::vector<Vector2>> pieces_;  // cached split of points_
    mutable bool piecesValid_ = false;
};

}  // namespace engine
