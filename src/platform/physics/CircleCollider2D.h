#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

// Scaled by the larger of the transform's x and y scale.
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void set_radius(float r);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
