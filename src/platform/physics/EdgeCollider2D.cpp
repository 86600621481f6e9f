/*
 * Turns a chain of points into separate two-point edge shapes, shifted by the collider's offset.
 */
#include "platform/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::set_points(std::vector<Vector2> pts) {
    points_ = std::move(pts);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    // Three points give two edges. Writing i + 1 avoids unsigned wrap-around when the list is
    // empty.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::Edge;
        shape.points = {points_[i] + offset(), points_[i + 1] + offset()};
        out.push_back(std::move(shape));
    }
}

}  // namespace engine
