#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
// without one it is static. Its layer is its object's layer. Disabling it (or deactivating its object)
// takes it out of the simulation, ending its contacts with exit calls.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

namespace detail {
struct ColliderRec;
class PhysicsWorld;
}  // namespace detail

class Rigidbody2D;

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);
    float friction() const { return friction_; }
    void set_friction(float value);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float value);
    float density() const { return density_; }  // used by a body with useAutoMass
    void set_density(float value);
    Vector2 offset() const { return offset_; }
    void set_offset(Vector2 value);

    Rigidbody2D* attachedRigidbody() const;
    // World-space test against the collider as simulated now.
    bool OverlapPoint(Vector2 worldPoint) const;
    // World-space box around the collider (zero size at the transform when not in the simulation).
    Rect bounds() const;
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    bool inSimulation() const { return rec_ != nullptr; }

    // The geometry in the object's own space, offset included.
    virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Call after a change of the geometry; the simulation rebuilds the collider before its next use.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vector2 offset_;
    detail::ColliderRec* rec_ = nullptr;
};

}  // namespace engine
