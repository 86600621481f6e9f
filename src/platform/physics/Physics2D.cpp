/*
 * Static front end to the shared physics settings and the active PhysicsWorld. A query settles
 * whether triggers count, asks the world, and converts the returned records into hits or collider
 * pointers; without an active world the result is empty or null. Plain setters just write the
 * settings, while a change to the layer matrix also tells the world to refilter. The RaycastHit2D
 * and Collision2D lookups resolve their collider handle on each call and pass null on instead of
 * following it.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;
using detail::Settings;

// Callers use the layer as an array index and a shift count, so it must be checked before either.
// The name in what goes into the error message.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
    Debug::LogError(std::string("Physics2D::") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// An explicit choice overrides the global setting, which is read at the time of the query.
bool Triggers(QueryTriggers t) {
    switch (t) {
        case QueryTriggers::Collide: return true;
        case QueryTriggers::Ignore: return false;
        case QueryTriggers::UseGlobal: break;
    }
    return Settings().queriesHitTriggers;
}

RaycastHit2D ToHit(const detail::QueryHit& h, Vector2 origin) {
    RaycastHit2D hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.fraction = h.fraction;
    // Measured between the points rather than from the fraction, since the default ray length is
    // infinite and cannot be scaled.
    hit.distance = Vector2::Distance(origin, h.point);
    hit.colliderHandle = h.rec->collider;
    return hit;
}

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int layerMask, std::size_t maxHits,
                               QueryTriggers triggers) {
    std::vector<RaycastHit2D> out;
    PhysicsWorld* w = PhysicsWorld::Active();
    // No active world is treated as no hits, not as an error.
    if (!w) return out;
    const auto hits = w->RayCast(origin, direction, distance, layerMask, Triggers(triggers), maxHits);
    for (const auto& h : hits) out.push_back(ToHit(h, origin));
    return out;
}

// Keeps the order of the records. The result holds raw pointers, unlike a RaycastHit2D, so it
// should not be stored beyond the colliders' lifetime.
std::vector<Collider2D*> Colliders(const std::vector<detail::ColliderRec*>& recs) {
    std::vector<Collider2D*> out;
    out.reserve(recs.size());
    for (const auto* r : recs) out.push_back(r->collider);
    return out;
}

}  // namespace

Vector2 Physics2D::gravity() { return Settings().gravity; }
void Physics2D::set_gravity(Vector2 g) {
    // A NaN or infinite component leaves the previous gravity in place.
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Debug::LogError("Physics2D::set_gravity: gravity must be finite");
        return;
    }
    Settings().gravity = g;
}
bool Physics2D::queriesStartInColliders() { return Settings().queriesStartInColliders; }
void Physics2D::set_queriesStartInColliders(bool value) { Settings().queriesStartInColliders = value; }
bool Physics2D::reuseCollisionCallbacks() { return Settings().reuseCollisionCallbacks; }
void Physics2D::set_reuseCollisionCallbacks(bool value) { Settings().reuseCollisionCallbacks = value; }
bool Physics2D::autoSyncTransforms() { return Settings().autoSyncTransforms; }
void Physics2D::set_autoSyncTransforms(bool value) { Settings().autoSyncTransforms = value; }
bool Physics2D::queriesHitTriggers() { return Settings().queriesHitTriggers; }
void Physics2D::set_queriesHitTriggers(bool value) { Settings().queriesHitTriggers = value; }

void Physics2D::ResetSettings() {
    // Has to be worked out before the settings are overwritten. A row with all 32 bits set
    // collides with every layer, so any other value means the matrix was edited.
    const bool matrixChanged = [] {
        for (uint32_t m : Settings().collides) {
            if (m != 0xffffffffu) return true;
        }
        return false;
    }();
    Settings() = detail::PhysicsSettings{};
    // The refilter comes after the reset so that the world sees the default matrix. An unedited
    // matrix skips the work.
    if (matrixChanged) {
        if (PhysicsWorld* w = PhysicsWorld::Active()) {
            for (int i = 0; i < LayerMask::kLayerCount; ++i) w->RefilterLayers(i, i);
        }
    }
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    auto& m = Settings().collides;
    const bool collides = !ignore;
    // Reading one row is enough because the matrix is symmetric. A pair already in the requested
    // state returns here and causes no refilter.
    if ((((m[layerA] >> layerB) & 1u) != 0) == collides) return;
    if (collides) {
        // Both rows are written to keep the matrix symmetric. Ignoring layers 8 and 10 clears bit
        // 10 in row 8 and bit 8 in row 10; for a layer paired with itself both writes hit the same
        // bit.
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    } else {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    }
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->RefilterLayers(layerA, layerB);
}

// A bad index logs an error and returns false, which reads the same as a pair that collides.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
    return ((Settings().collides[layerA] >> layerB) & 1u) == 0;
}

// A layer that collides with everything gives -1, as all bits are set. A bad index gives 0, the
// same as a layer that collides with nothing.
int Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    return static_cast<int>(Settings().collides[layer]);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->SyncTransforms(false);
}

// Asks for a single hit, so the result is whichever the world puts first; a miss returns a default
// RaycastHit2D.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, QueryTriggers triggers) {
    auto hits = Cast(origin, direction, distance, layerMask, 1, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                std::size_t maxHits, QueryTriggers triggers) {
    return Cast(origin, direction, distance, layerMask, maxHits, triggers);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask, QueryTriggers triggers) {
    // The direction is passed unnormalised with its length alongside: from (1,1) to (4,5) it is
    // (3,4) with distance 5.
    const Vector2 d = end - start;
    auto hits = Cast(start, d, d.Magnitude(), layerMask, 1, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask, std::size_t maxHits,
                                                 QueryTriggers triggers) {
    const Vector2 d = end - start;
    return Cast(start, d, d.Magnitude(), layerMask, maxHits, triggers);
}

// Null means either that nothing was found or that no world is active.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (!w) return nullptr;
    const auto recs = w->PointOverlaps(point, layerMask, Triggers(triggers), 1);
    return recs.empty() ? nullptr : recs.front()->collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::size_t maxHits, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (!w) return {};
    return Colliders(w->PointOverlaps(point, layerMask, Triggers(triggers), maxHits));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (!w) return nullptr;
    const auto recs = w->CircleOverlaps(center, radius, layerMask, Triggers(triggers), 1);
    return recs.empty() ? nullptr : recs.front()->collider;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask, std::size_t maxHits,
                                                     QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Active();
    if (!w) return {};
    return Colliders(w->CircleOverlaps(center, radius, layerMask, Triggers(triggers), maxHits));
}

std::vector<PhysicsDebugShape> Physics2D::DebugShapes() {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w ? w->DebugShapes() : std::vector<PhysicsDebugShape>{};
}

// RaycastHit2D and Collision2D lookups.
Collider2D* RaycastHit2D::collider() const { return colliderHandle.get(); }
Collider2D* Collision2D::collider() const { return collider_.get(); }
Collider2D* Collision2D::otherCollider() const { return otherCollider_.get(); }
// Starts a new report. The old contacts are cleared because an instance may be reused for several
// calls, so new contacts must be added after this, not before.
void Collision2D::Set(const Collider2D* collider, const Collider2D* otherCollider, Vector2 relativeVelocity) {
    collider_ = collider;
    otherCollider_ = otherCollider;
    relativeVelocity_ = relativeVelocity;
    contacts_.clear();
}
// Null covers two cases: the collider no longer exists, or it has no body and is static.
Rigidbody2D* RaycastHit2D::rigidbody() const {
    const Collider2D* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    const Collider2D* c = collider();
    return c ? c->transform() : nullptr;
}
Rigidbody2D* Collision2D::rigidbody() const {
    const Collider2D* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
// Starts from the receiver's own collider, while rigidbody() starts from the one it touched.
Rigidbody2D* Collision2D::otherRigidbody() const {
    const Collider2D* c = otherCollider();
    return c ? c->attachedRigidbody() : nullptr;
}
// The object is reached through the collider, so it is null once that collider's handle no longer
// resolves.
GameObject* Collision2D::gameObject() const {
    const Collider2D* c = collider();
    return c ? c->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    const Collider2D* c = collider();
    return c ? c->transform() : nullptr;
}

}  // namespace engine
