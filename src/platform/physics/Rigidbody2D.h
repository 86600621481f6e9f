#pragma once
// A body in the 2D simulation. Colliders on its object and on its children move with it.
// Settings may be changed at any time, before or after the body joins the simulation.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

namespace detail {
struct BodyRec;
class PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void set_bodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void set_isKinematic(bool k) { set_bodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Mass is set directly; the colliders' density is derived from it. With useAutoMass the mass comes
    // from the colliders' densities and areas instead.
    float mass() const;
    void set_mass(float m);
    bool useAutoMass() const { return useAutoMass_; }
    void set_useAutoMass(bool value);
    float inertia() const;

    float linearDrag() const { return linearDrag_; }
    void set_linearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void set_gravityScale(float s);  // negative makes it rise
    bool freezeRotation() const { return freezeRotation_; }
    void set_freezeRotation(bool f);
    bool fixedRotation() const { return freezeRotation_; }
    void set_fixedRotation(bool f) { set_freezeRotation(f); }
    bool isBullet() const { return isBullet_; }
    void set_isBullet(bool b);
    // A body that is not simulated takes part in nothing (contacts end with exit calls).
    bool simulated() const { return simulated_; }
    void set_simulated(bool s);

    Vector2 velocity() const;
    void set_velocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void set_angularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next step by giving it the velocity to get there, so it pushes
    // what it meets on the way.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // The body's pose (falls back to the transform's when not simulated). Setting it teleports.
    Vector2 position() const;
    void set_position(Vector2 p);
    float rotation() const;  // degrees
    void set_rotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    bool IsTouching(const Collider2D& collider) const;
    int attachedColliderCount() const;
    // True while the body exists in the simulation.
    bool inSimulation() const { return rec_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool isBullet_ = false;
    bool simulated_ = true;
    Vector2 velocity_;         // kept while not in the simulation
    float angularVelocity_ = 0;
    detail::BodyRec* rec_ = nullptr;
};

}  // namespace engine
