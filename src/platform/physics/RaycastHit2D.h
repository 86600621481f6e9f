#pragma once
// Result of a ray or line query. It holds a handle to the collider, so a hit kept across frames
// reads as "nothing" once that collider is gone.
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;     // where the ray met the collider (the origin when it started inside)
    Vector2 normal;    // surface normal there (against the ray when it started inside)
    float distance = 0;
    float fraction = 0;  // distance as a share of the ray's length

    Handle<Collider2D> colliderHandle;

    Collider2D* collider() const;
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider() != nullptr; }
};

}  // namespace engine
