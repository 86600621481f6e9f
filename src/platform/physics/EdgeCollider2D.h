#pragma once
// An open chain of segments, solid from both sides.
#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& points() const { return points_; }
    void set_points(std::vector<Vector2> pts);
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
