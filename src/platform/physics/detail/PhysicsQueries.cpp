// Ray, point and circle queries and the debug outlines.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Rays longer than this are cut (Box2D works in finite segments).
constexpr float kMaxRayLength = 10000.0f;

float ZOf(const ColliderRec* r) { return r->transform->position().z; }

// Sorts by ascending z, with the id deciding ties, so equal depths give the same order on each
// query. Callers cut to maxHits afterwards and so keep the lowest z.
void SortByDepth(std::vector<ColliderRec*>& recs) {
    std::stable_sort(recs.begin(), recs.end(), [](const ColliderRec* a, const ColliderRec* b) {
        const float za = ZOf(a), zb = ZOf(b);
        return za != zb ? za < zb : a->id < b->id;
    });
}

// Gathers the fixtures first, so the exact tests run after Box2D's tree walk. Returning true keeps
// the walk going.
struct Collector final : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* f) override {
        fixtures.push_back(f);
        return true;
    }
};

}  // namespace

// The filter shared by the queries. Colliders without a body or with a disabled one are never
// found, and triggers only on request. A layer mask of binary 100 lets only layer 2 through.
bool PhysicsWorld::Accepts(const ColliderRec& r, int layerMask, bool triggers) const {
    if (!r.owner || !r.owner->body->IsEnabled()) return false;
    if (!triggers && r.collider->isTrigger_) return false;
    const int layer = SafeLayer(r.collider->gameObject()->layer());
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Expects the world to be prepared already: PointOverlaps, CircleOverlaps and RayCast call
// PrepareQuery once and then come here.
std::vector<ColliderRec*> PhysicsWorld::PointOverlapsNow(Vector2 point, int layerMask, bool triggers, std::size_t maxHits) {
    std::vector<ColliderRec*> out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    Collector collect;
    b2AABB box;
    // A tiny box around the point collects the candidates; TestPoint below makes the exact
    // decision.
    box.lowerBound = ToB2(point - Vector2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vector2{1e-4f, 1e-4f});
    world_->QueryAABB(&collect, box);
    for (b2Fixture* f : collect.fixtures) {
        ColliderRec* r = FixtureRec(f);
        // A collider made of several fixtures is listed once, however many of them hold the point.
        if (!r || !Accepts(*r, layerMask, triggers) || std::find(out.begin(), out.end(), r) != out.end()) continue;
        if (f->TestPoint(ToB2(point))) out.push_back(r);
    }
    SortByDepth(out);
    if (out.size() > maxHits) out.resize(maxHits);
    return out;
}

std::vector<ColliderRec*> PhysicsWorld::PointOverlaps(Vector2 point, int layerMask, bool triggers, std::size_t maxHits) {
    PrepareQuery();
    return PointOverlapsNow(point, layerMask, triggers, maxHits);
}

std::vector<ColliderRec*> PhysicsWorld::CircleOverlaps(Vector2 center, float radius, int layerMask, bool triggers,
                                                       std::size_t maxHits) {
    PrepareQuery();
    // Zero, negative and tiny radii become a point query. NaN fails the comparison and goes the
    // same way, as does an infinite radius.
    if (!(radius > 1e-6f) || !std::isfinite(radius)) return PointOverlapsNow(center, layerMask, triggers, maxHits);
    std::vector<ColliderRec*> out;
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return out;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    // The circle's centre is already in world coordinates, so its own transform must do nothing.
    b2Transform identity;
    identity.SetIdentity();
    Collector collect;
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    world_->QueryAABB(&collect, box);
    for (b2Fixture* f : collect.fixtures) {
        ColliderRec* r = FixtureRec(f);
        if (!r || !Accepts(*r, layerMask, triggers) || std::find(out.begin(), out.end(), r) != out.end()) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(r);
    }
    SortByDepth(out);
    if (out.size() > maxHits) out.resize(maxHits);
    return out;
}

// Returns at most one hit per collider, ordered along the ray. The colliders that hold the origin
// are found with a point query, the others with Box2D's ray cast, and both lists are then merged,
// sorted and cut to maxHits.
std::vector<QueryHit> PhysicsWorld::RayCast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool triggers,
                                            std::size_t maxHits) {
    PrepareQuery();
    std::vector<QueryHit> hits;
    if (maxHits == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    const bool startInside = Settings().queriesStartInColliders;
    const Vector2 dir = direction.Normalized();
    // Without a usable direction or length there is no ray, and only the colliders at the origin
    // can be hit. The negated comparisons also catch NaN.
    const bool isPoint = !(direction.SqrMagnitude() > 1e-12f) || !(distance > 1e-6f) || std::isnan(dir.x);
    // Colliders holding the origin: reported at distance 0, or left out altogether.
    const std::vector<ColliderRec*> inside = PointOverlapsNow(origin, layerMask, triggers, SIZE_MAX);
    if (isPoint) {
        if (!startInside) return hits;
        for (ColliderRec* r : inside) hits.push_back({r, origin, -dir, 0});
        if (hits.size() > maxHits) hits.resize(maxHits);
        return hits;
    }
    // An infinite distance becomes a segment of 10000 units.
    const float length = std::min(distance, kMaxRayLength);
    struct RayCollector final : b2RayCastCallback {
        std::vector<QueryHit> raw;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            raw.push_back({FixtureRec(f), FromB2(point), FromB2(normal), fraction});
            return 1.0f;  // keep going: every collider on the ray is wanted
        }
    } rays;
    world_->RayCast(&rays, ToB2(origin), ToB2(origin + dir * length));
    std::unordered_map<ColliderRec*, QueryHit> nearest;
    for (const QueryHit& h : rays.raw) {
        if (!h.rec || !Accepts(*h.rec, layerMask, triggers)) continue;
        // A collider that holds the origin is dealt with separately. Without this check, a ray
        // starting in one convex piece could report the same collider again at a neighbouring
        // piece.
        if (std::find(inside.begin(), inside.end(), h.rec) != inside.end()) continue;
        // Box2D reports each fixture on the ray. If two pieces of one collider are met at 0.5 and
        // 0.2, the hit at 0.2 stays.
        auto [it, inserted] = nearest.try_emplace(h.rec, h);
        if (!inserted && h.fraction < it->second.fraction) it->second = h;
    }
    if (startInside) {
        for (ColliderRec* r : inside) hits.push_back({r, origin, -dir, 0});
    }
    for (const auto& [rec, h] : nearest) hits.push_back(h);
    // Needed because neither Box2D nor the hash map gives hits in ray order. Origin hits have
    // fraction 0 and come first; equal fractions go by id.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.rec->id < b.rec->id;
    });
    if (hits.size() > maxHits) hits.resize(maxHits);
    // Fractions of the requested length (the same as Box2D's unless the ray was cut).
    const float scale = std::isfinite(distance) ? length / distance : 1.0f;
    // For a distance of 20000 the ray was cut to 10000 and the scale is 0.5, so a hit halfway
    // along the cut ray goes from 0.5 to 0.25. With an infinite distance the fraction stays
    // relative to the cut ray.
    for (QueryHit& h : hits) h.fraction *= scale;
    return hits;
}

bool PhysicsWorld::ColliderContains(const ColliderRec& rec, Vector2 point) const {
    // One fixture holding the point is enough. Edge shapes have no inside in Box2D, so they never
    // match.
    for (const b2Fixture* f : rec.fixtures) {
        if (f->TestPoint(ToB2(point))) return true;
    }
    return false;
}

Rect PhysicsWorld::ColliderBounds(const ColliderRec& rec) const {
    bool any = false;
    b2AABB all;
    for (const b2Fixture* f : rec.fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        if (f->GetShape()->GetType() == b2Shape::e_polygon) {
            // Without Box2D's skin around polygons.
            const float r = f->GetShape()->m_radius;
            box.lowerBound += b2Vec2(r, r);
            box.upperBound -= b2Vec2(r, r);
        }
        // The first box is copied, not combined, because a fresh b2AABB holds no defined values.
        if (!any) {
            all = box;
            any = true;
        } else {
            all.Combine(box);
        }
    }
    // Without fixtures the result is an empty rectangle at the transform's position.
    if (!any) {
        const Vector2 p = rec.transform->position().xy();
        return {p.x, p.y, 0, 0};
    }
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x, all.upperBound.y - all.lowerBound.y};
}

// Gives one outline per fixture in world coordinates, so a split polygon shows its convex pieces.
// The flush comes first, so that the outlines match the current settings.
std::vector<PhysicsDebugShape> PhysicsWorld::DebugShapes() {
    Flush();
    std::vector<PhysicsDebugShape> out;
    for (const auto& cp : colliders_) {
        const ColliderRec& c = *cp;
        if (!c.owner) continue;
        const b2Body* body = c.owner->body;
        const b2Transform& xf = body->GetTransform();
        PhysicsDebugShape::Body kind = PhysicsDebugShape::Body::Static;
        if (body->GetType() == b2_dynamicBody) kind = PhysicsDebugShape::Body::Dynamic;
        if (body->GetType() == b2_kinematicBody) kind = PhysicsDebugShape::Body::Kinematic;
        for (const b2Fixture* f : c.fixtures) {
            PhysicsDebugShape s;
            s.isTrigger = f->IsSensor();
            s.awake = body->IsAwake();
            s.body = kind;
            s.collider = c.collider;
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                const Vector2 center = FromB2(b2Mul(xf, circle->m_p));
                constexpr int kSegments = 16;
                for (int i = 0; i < kSegments; ++i) {
                    // Sixteen points around the circle: i = 4 gives a quarter turn, the point
                    // straight above the centre.
                    const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
                    s.points.push_back(center + Vector2{std::cos(a), std::sin(a)} * circle->m_radius);
                }
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(shape);
                for (int32 i = 0; i < poly->m_count; ++i) s.points.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
            } else if (shape->GetType() == b2Shape::e_edge) {
                const auto* edge = static_cast<const b2EdgeShape*>(shape);
                s.points = {FromB2(b2Mul(xf, edge->m_vertex1)), FromB2(b2Mul(xf, edge->m_vertex2))};
                // An edge is a single line, so its two points must not be joined into a loop.
                s.closed = false;
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace engine::detail
