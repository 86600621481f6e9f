/*
 * Describes a circle by its offset and radius, and reports real radius changes through
 * ShapeChanged.
 */
#include "platform/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::set_radius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = offset();
    // A negative radius counts by its magnitude: -2 gives 2.
    shape.radius = radius_ < 0 ? -radius_ : radius_;
    out.push_back(std::move(shape));
}

}  // namespace engine
