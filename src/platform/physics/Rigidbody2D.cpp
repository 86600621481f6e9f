/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while rec_ points to
 * one. Enabling asks the active world to add the body, disabling or destroying asks it to remove
 * it. Setters store the value first and then push it through Apply, while velocity and pose go
 * straight to the Box2D body, with degrees turned into radians. Forces and move requests need a
 * live body and are dropped without one. Calls that depend on mass or attached colliders flush the
 * world first.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// The speeds are read through the getters, because the fields hold only the last value set, not
// what the solver has made of it since. rec_ is left at null, so the copy starts outside the
// simulation with the source's live speed.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable<Rigidbody2D>(other),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      useAutoMass_(other.useAutoMass_),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      isBullet_(other.isBullet_),
      simulated_(other.simulated_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    if (rec_) {
        if (PhysicsWorld* w = PhysicsWorld::Active()) w->RemoveBody(*this);
    }
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->RemoveBody(*this);
}

namespace {
// Outside the simulation there is nothing to push to; the caller has already stored the value in
// its field.
void Apply(Rigidbody2D& rb) {
    if (!rb.inSimulation()) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->ApplyBodySettings(rb);
}
}  // namespace

void Rigidbody2D::set_bodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    Apply(*this);
}

float Rigidbody2D::mass() const {
    // Only an automatic mass has to be asked from Box2D. The flush brings it up to date, and rec_
    // is tested again afterwards instead of being taken as unchanged.
    if (useAutoMass_ && rec_) {
        if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
        return rec_ ? rec_->body->GetMass() : mass_;
    }
    return mass_;
}

void Rigidbody2D::set_mass(float m) {
    // Written as !(m > 0) so that NaN is caught too: zero, negative, NaN and infinite masses all
    // become 1e-4.
    if (!(m > 0) || !std::isfinite(m)) m = 1e-4f;
    mass_ = m;
    Apply(*this);
}

void Rigidbody2D::set_useAutoMass(bool value) {
    useAutoMass_ = value;
    Apply(*this);
}

float Rigidbody2D::inertia() const {
    if (!rec_) return 0;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
    return rec_ ? rec_->body->GetInertia() : 0.0f;
}

void Rigidbody2D::set_linearDrag(float d) {
    linearDrag_ = d;
    Apply(*this);
}
void Rigidbody2D::set_angularDrag(float d) {
    angularDrag_ = d;
    Apply(*this);
}
void Rigidbody2D::set_gravityScale(float s) {
    gravityScale_ = s;
    Apply(*this);
}
void Rigidbody2D::set_freezeRotation(bool f) {
    freezeRotation_ = f;
    Apply(*this);
}
void Rigidbody2D::set_isBullet(bool b) {
    isBullet_ = b;
    Apply(*this);
}
void Rigidbody2D::set_simulated(bool s) {
    if (simulated_ == s) return;
    simulated_ = s;
    Apply(*this);
}

Vector2 Rigidbody2D::velocity() const { return rec_ ? FromB2(rec_->body->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::set_velocity(Vector2 v) {
    // One NaN or infinity would spread through the solver, so such input leaves the old velocity
    // in place.
    if (!Finite(v)) return;
    velocity_ = v;
    if (rec_) rec_->body->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const { return rec_ ? rec_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_; }
void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (rec_) rec_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// A force acts over the next step, an impulse changes the velocity at once. On a dynamic body of
// mass 2, an impulse of 10 adds 5 units per second, while a force of 10 over a step of 0.02 s adds
// 0.1. The last argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!rec_ || !Finite(force)) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();  // the mass must be current
    if (mode == ForceMode2D::Impulse) {
        rec_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        rec_->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!rec_ || !Finite(force) || !Finite(worldPoint)) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
    if (mode == ForceMode2D::Impulse) {
        // Away from the centre of mass this changes the spin as well as the velocity.
        rec_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        rec_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!rec_ || !std::isfinite(torque)) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
    if (mode == ForceMode2D::Impulse) {
        rec_->body->ApplyAngularImpulse(torque, true);
    } else {
        rec_->body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!rec_ || !Finite(position)) return;
    // Only notes the request; nothing moves yet. A second call before the step replaces the
    // target, and rotation has its own flag, so either can be asked for alone.
    rec_->movePosition = true;
    rec_->moveTarget.position = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!rec_ || !std::isfinite(degrees)) return;
    rec_->moveRotation = true;
    rec_->moveTarget.angle = degrees * kDeg2Rad;
}

Vector2 Rigidbody2D::position() const {
    if (rec_) return FromB2(rec_->body->GetPosition());
    return transform() ? transform()->position().xy() : Vector2{};
}

void Rigidbody2D::set_position(Vector2 p) {
    if (!Finite(p)) return;
    Transform* t = transform();
    // The body has no depth, so the transform keeps its own z.
    if (t) t->SetPosition({p.x, p.y, t->position().z});
    if (rec_) {
        rec_->body->SetTransform(ToB2(p), rec_->body->GetAngle());
        rec_->body->SetAwake(true);
        // The recorded pose and stamp must match the teleport. The stamp is read after the
        // transform was written, so it stands for a transform that already agrees with the body.
        rec_->stepPose = {p, rec_->body->GetAngle()};
        if (t) rec_->syncedStamp = t->changeStamp();
    }
}

float Rigidbody2D::rotation() const {
    if (rec_) return rec_->body->GetAngle() * kRad2Deg;
    return transform() ? transform()->eulerZ() : 0.0f;
}

void Rigidbody2D::set_rotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform* t = transform();
    if (t) t->SetEulerZ(degrees);
    if (rec_) {
        rec_->body->SetTransform(rec_->body->GetPosition(), degrees * kDeg2Rad);
        rec_->body->SetAwake(true);
        // Same bookkeeping as in set_position, with the body's position kept and only the angle
        // replaced.
        rec_->stepPose = {FromB2(rec_->body->GetPosition()), degrees * kDeg2Rad};
        if (t) rec_->syncedStamp = t->changeStamp();
    }
}

// False without a body, so IsSleeping() is true for a body outside the simulation.
bool Rigidbody2D::IsAwake() const { return rec_ && rec_->body->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (rec_) rec_->body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (rec_) rec_->body->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D& collider) const {
    if (!rec_) return false;
    // The body touches something as soon as one of its colliders does.
    for (const detail::ColliderRec* c : rec_->colliders) {
        if (c->collider->IsTouching(collider)) return true;
    }
    return false;
}

int Rigidbody2D::attachedColliderCount() const {
    if (!rec_) return 0;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
    return rec_ ? static_cast<int>(rec_->colliders.size()) : 0;
}

}  // namespace engine
