/*
 * Links a collider component to the active PhysicsWorld. Enabling and disabling add and remove it
 * there; the setters store a value and then have the world either reapply the material or mark the
 * shape dirty. rec_ is the link to the world's record, and both it and the world can be null, so
 * they are tested before use.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

// Copies the settings but not rec_, so the copy does not share the original's registration.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      density_(other.density_),
      offset_(other.offset_) {}

Collider2D::~Collider2D() {
    // Covers a collider destroyed while it is still registered.
    if (rec_) {
        if (PhysicsWorld* w = PhysicsWorld::Active()) w->RemoveCollider(*this, false);
    }
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // Without a record there is nothing to mark; the new values simply wait in the members.
    if (!rec_) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->MarkShapeDirty(*this);
}

namespace {
void Material(Collider2D& c) {
    if (!c.inSimulation()) return;
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->ApplyMaterial(c);
}
}  // namespace

void Collider2D::set_isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    Material(*this);
}
void Collider2D::set_friction(float value) {
    friction_ = value;
    Material(*this);
}
void Collider2D::set_bounciness(float value) {
    bounciness_ = value;
    Material(*this);
}
void Collider2D::set_density(float value) {
    density_ = value;
    Material(*this);
}
void Collider2D::set_offset(Vector2 value) {
    if (offset_ == value) return;
    offset_ = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (rec_) {
        if (PhysicsWorld* w = PhysicsWorld::Active()) w->Flush();
        // rec_ is tested again because Flush runs in between, and a collider without a record or
        // owner yields null.
        return rec_ && rec_->owner ? rec_->owner->rigidbody : nullptr;
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (!rec_ || !w) return false;
    w->PrepareQuery();
    return rec_ && w->ColliderContains(*rec_, worldPoint);
}

Rect Collider2D::bounds() const {
    PhysicsWorld* w = PhysicsWorld::Active();
    // Outside the simulation the result is an empty rectangle at the object's position, or at the
    // origin without a transform.
    if (!rec_ || !w) {
        const Vector3 p = transform() ? transform()->position() : Vector3{};
        return {p.x, p.y, 0, 0};
    }
    w->PrepareQuery();
    return w->ColliderBounds(*rec_);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld* w = PhysicsWorld::Active();
    // Both colliders need a record, since the world compares them by id.
    return w && rec_ && other.rec_ && w->IsTouching(rec_->id, other.rec_->id);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w && rec_ && w->IsTouchingLayers(*rec_, layerMask);
}

}  // namespace engine
