#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void set_size(Vector2 s);
    // Rotation of the box inside its object, degrees (for pieces set at an angle).
    float angle() const { return angle_; }
    void set_angle(float degrees);
    void BuildShapes(std::vector<ColliderShape>& out) const override;

private:
    Vector2 size_{1, 1};
    float angle_ = 0;
};

}  // namespace engine
