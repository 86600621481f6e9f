/*
 * Describes a box as a four-corner polygon built from its size, angle and offset, and reports real
 * changes through ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::set_size(Vector2 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider2D::set_angle(float degrees) {
    if (degrees == angle_) return;
    angle_ = degrees;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const float r = angle_ * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    // The corners run counter-clockwise with y up; fabs keeps that order when one size is
    // negative. They turn about the box's centre, and the offset is added unrotated.
    for (Vector2 corner : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}}) {
        shape.points.push_back(offset() + Vector2{corner.x * c - corner.y * s, corner.x * s + corner.y * c});
    }
    out.push_back(std::move(shape));
}

}  // namespace engine
