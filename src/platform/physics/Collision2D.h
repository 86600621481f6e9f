#pragma once
// What a collision call receives. Seen from the receiver: otherCollider() is its own collider and
// collider() the one it touched; normals point from the other collider towards the receiver.
// The colliders are held by handle, so a kept copy never dangles.
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;     // negative when overlapping
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

class Collision2D {
public:
    Collider2D* collider() const;
    Collider2D* otherCollider() const;
    Rigidbody2D* rigidbody() const;       // the other side's body, if any
    Rigidbody2D* otherRigidbody() const;  // the receiver's body, if any
    GameObject* gameObject() const;       // the other side's object
    Transform* transform() const;

    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    ContactPoint2D GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts_[static_cast<std::size_t>(index)] : ContactPoint2D{};
    }
    // Velocity of the other side minus the receiver's, taken when the contact began (enter) or now (stay).
    Vector2 relativeVelocity() const { return relativeVelocity_; }

    // Filled by the physics module.
    void Set(const Collider2D* collider, const Collider2D* otherCollider, Vector2 relativeVelocity);
    std::vector<ContactPoint2D>& mutableContacts() { return contacts_; }

private:
    Handle<Collider2D> collider_;
    Handle<Collider2D> otherCollider_;
    Vector2 relativeVelocity_;
    std::vector<ContactPoint2D> contacts_;
};

}  // namespace engine
