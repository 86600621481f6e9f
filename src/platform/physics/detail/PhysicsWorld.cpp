/*
 * Keeps a Box2D world in step with the engine's Rigidbody2D and Collider2D components. Components
 * get a record when they join; colliders are only queued, and Flush later turns them into fixtures
 * on the body of the nearest Rigidbody2D above them, or on a static body of their own. Step pulls
 * script changes out of the transforms, turns requested moves into velocities, advances Box2D,
 * writes the resulting poses back and then delivers contact events. Change stamps on transforms
 * tell script moves from the simulation's own writes, so a stamp has to be taken again after a
 * write. Poses here are in radians, while transforms and Rigidbody2D speak degrees.
 */
#include "platform/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {

// Not owned: the destructor clears it if it still points at the world being destroyed.
PhysicsWorld* activeWorld = nullptr;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Solver passes handed to b2World::Step; more passes make stacks and joints stiffer and cost time
// on every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Brings an angle into the range -pi to pi, so a difference becomes the shortest turn: 340 degrees
// comes out as -20.
float WrapAngle(float a) {
    a = std::remainder(a, 2.0f * kPi);
    return a;
}

// The angle difference is wrapped, so poses a full turn apart count as equal. The tolerance
// absorbs the rounding of the trip between degrees and radians.
bool Close(const Pose& a, const Pose& b) {
    return std::fabs(a.position.x - b.position.x) <= 1e-6f && std::fabs(a.position.y - b.position.y) <= 1e-6f &&
           std::fabs(WrapAngle(a.angle - b.angle)) <= 1e-6f;
}

// Undoes the pose's translation, then its rotation. With a pose at (1, 0) turned 90 degrees, the
// world point (1, 2) gives d = (0, 2) and the result (2, 0).
Vector2 ToLocal(const Pose& pose, Vector2 world) {
    const Vector2 d = world - pose.position;
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

b2BodyType TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enum; such a body is treated as dynamic.
    return b2_dynamicBody;
}

// Box2D refuses polygons whose corners nearly coincide or that have no area; leave such pieces out.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // weld * weld * 4 below equals b2_linearSlop squared, so two corners closer than b2_linearSlop
    // reject the polygon.
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        for (std::size_t j = i + 1; j < pts.size(); ++j) {
            if (b2DistanceSquared(pts[i], pts[j]) < weld * weld * 4) return false;
        }
    }
    std::vector<Vector2> v;
    for (const b2Vec2& p : pts) v.push_back(FromB2(p));
    // The sign of the area depends on the winding, which a negative scale flips, so only the
    // magnitude is tested.
    return std::fabs(ConvexDecomposition::SignedArea(v)) > 1e-5f;
}

// Changing the type drops the body's contacts; setting the pose again makes Box2D look for them at the
// start of the next step, so a touching pair carries on without exit and enter calls.
void SetBodyType(b2Body* body, b2BodyType type) {
    body->SetType(type);
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace

PhysicsSettings& Settings() {
    static PhysicsSettings settings;
    return settings;
}

// Drops z and converts degrees to the radians Box2D uses.
Pose PoseOf(const Transform& t) { return {t.position().xy(), t.eulerZ() * kDeg2Rad}; }

// Layers index a table of 32 masks, so anything outside 0 to 31 falls back to layer 0; both -1 and
// 32 become 0.
int SafeLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// Reads back the pointer BuildCollider stored in the fixture's user data. It stays valid while
// colliders_ grows because the vector holds unique_ptrs, so the records themselves do not move.
ColliderRec* FixtureRec(const b2Fixture* f) {
    return f ? reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

// Box2D calls these from inside its step; they only record.
class ContactHooks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactHooks(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* contact) override { world_.OnBegin(contact); }
    void EndContact(b2Contact* contact) override { world_.OnEnd(contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }

private:
    PhysicsWorld& world_;
};

// The hooks get a function pointer as deleter because the header only forward-declares
// ContactHooks, and a default deleter would need the full type wherever the world is destroyed.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(ToB2(Settings().gravity))),
      hooks_(new ContactHooks(*this), [](ContactHooks* h) { delete h; }) {
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
}

// Components can outlive the world, so their rec_ pointers are nulled first; later calls with
// those components then return early. The pairs hold b2Contact pointers and go before the b2World
// that owns the contacts.
PhysicsWorld::~PhysicsWorld() {
    if (activeWorld == this) activeWorld = nullptr;
    for (auto& c : colliders_) c->collider->rec_ = nullptr;
    for (auto& b : bodies_) {
        if (b->rigidbody) b->rigidbody->rec_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    pairs_.clear();
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Active() { return activeWorld; }
void PhysicsWorld::SetActive(PhysicsWorld* world) { activeWorld = world; }

// ---- bodies ---------------------------------------------------------------------------------

BodyRec* PhysicsWorld::CreateBodyRec(Transform& t, Rigidbody2D* rb, ColliderRec* own) {
    auto rec = std::make_unique<BodyRec>();
    rec->id = nextId_++;
    rec->rigidbody = rb;
    rec->ownCollider = own;
    rec->transform = &t;
    const Pose p = PoseOf(t);
    b2BodyDef def;
    def.type = rb ? TypeOf(rb->bodyType_) : b2_staticBody;
    def.position = ToB2(p.position);
    def.angle = p.angle;
    // The record's address goes into Box2D, so the record must stay on the heap at that address
    // for as long as the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
    rec->body = world_->CreateBody(&def);
    rec->syncedStamp = t.changeStamp();
    rec->stepPose = p;
    BodyRec* raw = rec.get();
    bodies_.push_back(std::move(rec));
    return raw;
}

void PhysicsWorld::DestroyBodyRec(BodyRec* b) {
    if (!b) return;
    // Box2D frees a body's fixtures along with it, so the colliders must forget their fixture
    // pointers here or a later rebuild would destroy them twice.
    for (ColliderRec* c : b->colliders) {
        if (c->owner == b) {
            c->owner = nullptr;
            c->fixtures.clear();  // destroyed with the body
        }
    }
    world_->DestroyBody(b->body);
    std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.rec_ || !rb.transform()) return;
    BodyRec* b = CreateBodyRec(*rb.transform(), &rb, nullptr);
    rb.rec_ = b;
    // Settings come before velocities because b2Body::SetFixedRotation zeroes the angular
    // velocity.
    ApplyBodySettings(rb);
    b->body->SetLinearVelocity(ToB2(rb.velocity_));
    b->body->SetAngularVelocity(rb.angularVelocity_ * kDeg2Rad);
    // Colliders at or below this object may have belonged to another body or to a static one; the
    // next Flush resolves their owner again and finds this body.
    MarkSubtreeDirty(*rb.transform());
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    // Saved on the component so that a later AddBody resumes with the same motion.
    rb.velocity_ = FromB2(b->body->GetLinearVelocity());
    rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
    const std::vector<ColliderRec*> attached = b->colliders;
    for (ColliderRec* c : attached) {
        for (b2Fixture* f : c->fixtures) b->body->DestroyFixture(f);
        c->fixtures.clear();
        c->owner = nullptr;
        // The dirty flag mirrors membership of dirty_, so testing it keeps a collider from being
        // queued twice. The next Flush gives it a new owner.
        if (!c->dirty) {
            c->dirty = true;
            dirty_.push_back(c);
        }
    }
    b->colliders.clear();
    rb.rec_ = nullptr;
    DestroyBodyRec(b);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    b2Body* body = b->body;
    b2BodyType want = TypeOf(rb.bodyType_);
    // A static Rigidbody2D that a script has moved keeps running as kinematic. Once the requested
    // type is kinematic or dynamic, the marker has no more use and is cleared.
    if (want == b2_staticBody && b->mover) want = b2_kinematicBody;
    if (want != b2_staticBody) b->mover = false;
    if (body->GetType() != want) SetBodyType(body, want);
    body->SetLinearDamping(std::max(0.0f, rb.linearDrag_));
    body->SetAngularDamping(std::max(0.0f, rb.angularDrag_));
    body->SetGravityScale(rb.gravityScale_);
    if (body->IsFixedRotation() != rb.freezeRotation_) body->SetFixedRotation(rb.freezeRotation_);
    body->SetBullet(rb.isBullet_);
    if (body->IsEnabled() != rb.simulated_) body->SetEnabled(rb.simulated_);
    b->massDirty = true;
    anyMassDirty_ = true;
}

// Works out mass from the fixtures' densities first, then, unless auto mass is on, scales the
// result to the mass set on the component. Only dynamic bodies have mass to set.
void PhysicsWorld::ApplyMass(BodyRec& b) {
    b.massDirty = false;
    if (!b.rigidbody) return;
    b2Body* body = b.body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    const Rigidbody2D& rb = *b.rigidbody;
    if (rb.useAutoMass_) return;
    // Box2D needs a positive mass for a dynamic body, so zero or negative values are raised to a
    // small one.
    const float mass = std::max(rb.mass_, 1e-4f);
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        const float centerInertia = md.I - md.mass * b2Dot(md.center, md.center);
        const float k = mass / md.mass;
        md.I = centerInertia > 1e-9f ? centerInertia * k + mass * b2Dot(md.center, md.center) : 0.0f;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

// ---- colliders ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.rec_ || !c.transform()) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->id = nextId_++;
    rec->collider = &c;
    rec->transform = c.transform();
    rec->layer = SafeLayer(c.gameObject()->layer());
    rec->dirty = true;
    c.rec_ = rec.get();
    dirty_.push_back(rec.get());
    colliders_.push_back(std::move(rec));
}

void PhysicsWorld::DetachFixtures(ColliderRec& c) {
    BodyRec* owner = c.owner;
    if (!owner) return;
    // A static body made for this collider has no other purpose and goes with it; a Rigidbody2D's
    // body stays and only loses these fixtures and their share of the mass.
    if (owner->ownCollider == &c) {
        DestroyBodyRec(owner);
    } else {
        for (b2Fixture* f : c.fixtures) owner->body->DestroyFixture(f);
        std::erase(owner->colliders, &c);
        owner->massDirty = true;
        anyMassDirty_ = true;
    }
    c.fixtures.clear();
    c.owner = nullptr;
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool withCalls) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    // The record is freed below, so no pointer to it may remain in the queue.
    std::erase(dirty_, r);
    DetachFixtures(*r);
    // Taken after the fixtures are gone, since destroying them makes Box2D report the end of their
    // touching contacts. The events carry handles, not records, so they can be delivered after the
    // record is erased.
    std::vector<ContactEvent> exits = TakePairsOf(r->id);
    c.rec_ = nullptr;
    std::erase_if(colliders_, [r](const auto& p) { return p.get() == r; });
    // Exit calls now, while both sides still exist.
    if (!exits.empty() && !quiet_ && withCalls) Deliver(exits);
}

void PhysicsWorld::MarkShapeDirty(Collider2D& c) {
    ColliderRec* r = c.rec_;
    if (!r || r->dirty) return;
    r->dirty = true;
    dirty_.push_back(r);
}

void PhysicsWorld::MarkSubtreeDirty(Transform& root) {
    for (Collider2D* c : root.gameObject().GetComponentsInChildren<Collider2D>(true)) MarkShapeDirty(*c);
}

// Walks from the collider's own object up to the root and takes the first Rigidbody2D with a live
// record; one that has not joined is passed over. Null means the collider needs its own static
// body.
BodyRec* PhysicsWorld::ResolveOwner(const Collider2D& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->rec_) return rb->rec_;
        }
    }
    return nullptr;
}

// Captures what is baked into the fixtures: scale and the pose relative to the body. A body at (3,
// 0) with a collider at (4, 0) gives (1, 0), and still does after both move by 7, so travelling
// with the body causes no rebuild.
ShapeSignature PhysicsWorld::SignatureOf(const ColliderRec& c, const BodyRec& owner) const {
    ShapeSignature s;
    const Vector3 scale = c.transform->lossyScale();
    s.scale = {scale.x, scale.y};
    if (c.transform != owner.transform) {
        const Pose body = PoseOf(*owner.transform);
        const Pose self = PoseOf(*c.transform);
        s.relPosition = ToLocal(body, self.position);
        s.relAngle = WrapAngle(self.angle - body.angle);
    }
    return s;
}

namespace {
// The tolerance absorbs rounding in the relative pose, which would otherwise rebuild fixtures, and
// drop their contacts, while a body merely moves.
bool SameSignature(const ShapeSignature& a, const ShapeSignature& b) {
    constexpr float e = 1e-5f;
    return std::fabs(a.relPosition.x - b.relPosition.x) <= e && std::fabs(a.relPosition.y - b.relPosition.y) <= e &&
           std::fabs(a.relAngle - b.relAngle) <= e && std::fabs(a.scale.x - b.scale.x) <= e &&
           std::fabs(a.scale.y - b.scale.y) <= e;
}
}  // namespace

void PhysicsWorld::BuildCollider(ColliderRec& c) {
    // Cleared before the work, so that a mark made from here on queues the collider again.
    c.dirty = false;
    BodyRec* target = ResolveOwner(*c.collider);
    if (c.owner) {
        for (b2Fixture* f : c.fixtures) c.owner->body->DestroyFixture(f);
        c.fixtures.clear();
        // With no Rigidbody2D above, the collider keeps its static body and only gets new
        // fixtures; otherwise that body is destroyed and the collider moves over to target.
        if (c.owner->ownCollider == &c) {
            if (target) {
                DestroyBodyRec(c.owner);
                c.owner = nullptr;
            }
        } else if (c.owner != target) {
            std::erase(c.owner->colliders, &c);
            c.owner->massDirty = true;
            c.owner = nullptr;
        }
    }
    if (!c.owner) {
        if (target) {
            c.owner = target;
            target->colliders.push_back(&c);
        } else {
            c.owner = CreateBodyRec(*c.transform, nullptr, &c);
            c.owner->colliders.push_back(&c);
        }
    }
    BodyRec& owner = *c.owner;
    // A reused static body may lag behind its transform. It is placed before the shapes are built,
    // because their points are taken relative to the transform's current pose.
    if (owner.ownCollider == &c) {
        const Pose p = PoseOf(*c.transform);
        owner.body->SetTransform(ToB2(p.position), p.angle);
        owner.syncedStamp = c.transform->changeStamp();
        owner.stepPose = p;
    }
    // Creating and destroying fixtures can make Box2D recompute the mass from densities, which
    // overwrites a mass set by hand, so ApplyMass has to run again.
    owner.massDirty = true;
    anyMassDirty_ = true;

    const Collider2D& col = *c.collider;
    const Pose bodyPose = PoseOf(*owner.transform);
    const Transform& t = *c.transform;
    const Vector3 lossy = t.lossyScale();
    // Goes through world space because Box2D bodies have no scale: the transform's scale and any
    // offset from the body end up in the points themselves.
    auto toBody = [&](Vector2 local) { return ToB2(ToLocal(bodyPose, t.TransformPoint(Vector3(local)).xy())); };

    std::vector<ColliderShape> shapes;
    col.BuildShapes(shapes);
    b2FixtureDef fd;
    fd.density = std::max(0.0f, col.density_);
    fd.friction = std::max(0.0f, col.friction_);
    fd.restitution = std::max(0.0f, col.bounciness_);
    fd.isSensor = col.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under
                // scale (2, -3) gives 1.5.
                const float r = s.radius * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
                // Written as a negation so that a NaN radius is skipped too.
                if (!(r > 1e-4f)) break;
                b2CircleShape circle;
                circle.m_p = toBody(s.center);
                circle.m_radius = r;
                // CreateFixture clones the shape, so a pointer to a local is enough.
                fd.shape = &circle;
                c.fixtures.push_back(owner.body->CreateFixture(&fd));
                break;
            }
            case ColliderShape::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (Vector2 p : s.points) pts.push_back(toBody(p));
                if (!UsablePolygon(pts)) break;
                b2PolygonShape poly;
                poly.Set(pts.data(), static_cast<int32>(pts.size()));
                fd.shape = &poly;
                c.fixtures.push_back(owner.body->CreateFixture(&fd));
                break;
            }
            case ColliderShape::Kind::Edge: {
                if (s.points.size() != 2) break;
                const b2Vec2 a = toBody(s.points[0]), b = toBody(s.points[1]);
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) break;
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                fd.shape = &edge;
                c.fixtures.push_back(owner.body->CreateFixture(&fd));
                break;
            }
        }
    }
    // Recorded after the build so that SyncTransforms compares later changes with what these
    // fixtures contain.
    c.signature = SignatureOf(c, owner);
    c.syncedStamp = t.changeStamp();
    c.layer = SafeLayer(col.gameObject()->layer());
    WakeAround(owner);
}

// Changes the existing fixtures in place, which keeps their contacts; a rebuild would end them.
void PhysicsWorld::ApplyMaterial(Collider2D& col) {
    ColliderRec* c = col.rec_;
    if (!c || !c->owner) return;
    for (b2Fixture* f : c->fixtures) {
        f->SetFriction(std::max(0.0f, col.friction_));
        f->SetRestitution(std::max(0.0f, col.bounciness_));
        f->SetDensity(std::max(0.0f, col.density_));
        if (f->IsSensor() != col.isTrigger_) f->SetSensor(col.isTrigger_);
    }
    // A contact stores the mixed friction and restitution from when it was made, so existing
    // contacts must be told to mix them again.
    for (b2ContactEdge* e = c->owner->body->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
    // SetDensity does not update the body's mass by itself.
    c->owner->massDirty = true;
    anyMassDirty_ = true;
    WakeAround(*c->owner);
}

void PhysicsWorld::Flush() {
    while (!dirty_.empty()) {
        std::vector<ColliderRec*> list;
        // Swapped out so that colliders marked during the builds land in a fresh list and are
        // handled by the next round of the loop.
        list.swap(dirty_);
        for (ColliderRec* r : list) {
            if (r->dirty) BuildCollider(*r);
        }
    }
    // Masses wait until all the fixtures are in place, so a body with several rebuilt colliders is
    // worked out once, from its full set.
    if (anyMassDirty_) {
        anyMassDirty_ = false;
        for (auto& b : bodies_) {
            if (b->massDirty) ApplyMass(*b);
        }
    }
}

// AddBody and AddCollider ignore components that already have a record, so components that have
// joined are not added again. Without a current engine there is nothing to adopt.
void PhysicsWorld::AdoptExisting() {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    for (const auto& o : e->objects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
            if (rb->isActiveAndEnabled()) AddBody(*rb);
        }
    }
    for (const auto& o : e->objects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (Collider2D* c : o->GetComponents<Collider2D>()) {
            if (c->isActiveAndEnabled()) AddCollider(*c);
        }
    }
}

// A sleeping body does not notice that its support has changed or gone, so whatever touches or
// lies near this body is woken.
void PhysicsWorld::WakeAround(BodyRec& b) {
    b2Body* body = b.body;
    if (!body->IsEnabled()) return;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // New fixtures have no contacts until Box2D next looks for them, so neighbours are also found
    // by bounding box. This may wake a body that does not really touch.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            world_->QueryAABB(&waker, box);
        }
    }
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
    for (auto& c : colliders_) {
        if (c->layer != layerA && c->layer != layerB) continue;
        // Refilter makes Box2D ask ShouldCollide again for existing contacts and look for pairs
        // that were filtered out before.
        for (b2Fixture* f : c->fixtures) f->Refilter();
        if (c->owner) WakeAround(*c->owner);
    }
}

// ---- transforms and the step ----------------------------------------------------------------

void PhysicsWorld::SyncTransforms(bool forStep) {
    Flush();
    const float dt = lastDt_ > 0 ? lastDt_ : 0.02f;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        const Transform& t = *b.transform;
        const uint64_t stamp = t.changeStamp();
        if (stamp == b.syncedStamp) continue;
        b.syncedStamp = stamp;
        for (ColliderRec* c : b.colliders) {
            if (c->dirty) continue;
            if (b.ownCollider == c ? ResolveOwner(*c->collider) != nullptr : !SameSignature(SignatureOf(*c, b), c->signature)) {
                MarkShapeDirty(*c->collider);
            }
        }
        b2Body* body = b.body;
        const Pose target = PoseOf(t);
        const Pose current{FromB2(body->GetPosition()), body->GetAngle()};
        // The stamp may change without a real move, and setting the pose anyway would wake bodies
        // for nothing.
        if (Close(target, current)) continue;
        if (b.rigidbody && b.rigidbody->bodyType_ != RigidbodyType2D::Dynamic) {
            // Box2D does not advance static bodies by their velocity, so a static one becomes
            // kinematic before it can be driven.
            if (body->GetType() == b2_staticBody) {
                b.mover = true;
                SetBodyType(body, b2_kinematicBody);
            }
            if (forStep && body->IsEnabled()) {
                // Moved by script: travel there during this step so it pushes what is in the way.
                if (!Close(current, b.stepPose)) body->SetTransform(ToB2(b.stepPose.position), b.stepPose.angle);
                // Once driven is set, the body's velocity is the temporary one, and saving it
                // again would lose the real one.
                if (!b.driven) {
                    b.savedVelocity = FromB2(body->GetLinearVelocity());
                    b.savedAngularVelocity = body->GetAngularVelocity();
                }
                b.driven = true;
                b.driveWritesBack = false;
                b.driveTarget = target;
                // Covers the distance in exactly one step: 0.1 units at dt = 0.02 becomes 5 units
                // per second.
                body->SetLinearVelocity(ToB2((target.position - b.stepPose.position) / dt));
                body->SetAngularVelocity(WrapAngle(target.angle - b.stepPose.angle) / dt);
                body->SetAwake(true);
            } else {
                body->SetTransform(ToB2(target.position), target.angle);
                WakeAround(b);
            }
        } else if (!b.rigidbody) {
            // A collider without a Rigidbody2D is placed at its new pose directly, with no push,
            // and runs as kinematic from its first move on.
            if (body->GetType() == b2_staticBody) {
                b.mover = true;
                SetBodyType(body, b2_kinematicBody);
            }
            body->SetTransform(ToB2(target.position), target.angle);
            b.stepPose = target;
            WakeAround(b);
        } else {
            // A dynamic body is teleported and keeps its velocity. stepPose is left alone, so
            // AfterStep sees the body as moved.
            body->SetTransform(ToB2(target.position), target.angle);
            body->SetAwake(true);
        }
    }
    for (auto& cp : colliders_) {
        ColliderRec& c = *cp;
        // Layers are polled here, and the filter is refreshed only when the stored value differs.
        const int layer = SafeLayer(c.collider->gameObject()->layer());
        if (layer != c.layer) {
            c.layer = layer;
            for (b2Fixture* f : c.fixtures) f->Refilter();
            if (c.owner) WakeAround(*c.owner);
        }
        // Colliders on a child object can move relative to their body without changing the body's
        // stamp, so they are checked by their own. Those on the body's own transform were covered
        // by the loop above.
        if (!c.owner || c.dirty || c.transform == c.owner->transform) continue;
        const uint64_t stamp = c.transform->changeStamp();
        if (stamp == c.syncedStamp) continue;
        c.syncedStamp = stamp;
        if (ResolveOwner(*c.collider) != c.owner || !SameSignature(SignatureOf(c, *c.owner), c.signature)) {
            MarkShapeDirty(*c.collider);
        }
    }
    // Builds what both loops marked, so the coming step or query sees the new shapes.
    Flush();
}

// With autoSyncTransforms off, queries see newly built colliders, but bodies stay where the last
// sync or step left them.
void PhysicsWorld::PrepareQuery() {
    Flush();
    if (Settings().autoSyncTransforms) SyncTransforms(false);
}

void PhysicsWorld::Step(float dt) {
    // Also rejects NaN, and keeps a zero dt out of the divisions below.
    if (!(dt > 0)) return;
    // Set before SyncTransforms, which divides by it to get its drive velocities.
    lastDt_ = dt;
    world_->SetGravity(ToB2(Settings().gravity));
    SyncTransforms(true);
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.movePosition && !b.moveRotation) continue;
        b2Body* body = b.body;
        const Pose cur{FromB2(body->GetPosition()), body->GetAngle()};
        // The half that was not requested keeps its current value, so its velocity for this step
        // comes out as zero.
        const Pose target{b.movePosition ? b.moveTarget.position : cur.position,
                          b.moveRotation ? b.moveTarget.angle : cur.angle};
        b.movePosition = b.moveRotation = false;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        // If SyncTransforms already drives this body, the saved values are the real velocities and
        // must stay.
        if (!b.driven) {
            b.savedVelocity = FromB2(body->GetLinearVelocity());
            b.savedAngularVelocity = body->GetAngularVelocity();
        }
        b.driven = true;
        b.driveWritesBack = true;
        b.driveTarget = target;
        body->SetLinearVelocity(ToB2((target.position - cur.position) / dt));
        // Wrapped to turn the short way: from 170 to -170 degrees is a turn of 20, not -340.
        body->SetAngularVelocity(WrapAngle(target.angle - cur.angle) / dt);
        body->SetAwake(true);
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    AfterStep(dt);
}

void PhysicsWorld::AfterStep(float dt) {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        b2Body* body = b.body;
        if (b.driven) {
            b.driven = false;
            // Nothing can block a kinematic body, so it is set exactly on its target and rounding
            // does not build up. A dynamic body may have been stopped on the way and stays where
            // the solver left it.
            if (body->GetType() == b2_kinematicBody) body->SetTransform(ToB2(b.driveTarget.position), b.driveTarget.angle);
            body->SetLinearVelocity(ToB2(b.savedVelocity));
            body->SetAngularVelocity(b.savedAngularVelocity);
            if (!b.driveWritesBack) {
                b.stepPose = b.driveTarget;
                continue;  // the transform is already where the script put it
            }
        }
        if (!b.rigidbody || body->GetType() == b2_staticBody) continue;
        const Pose p{FromB2(body->GetPosition()), body->GetAngle()};
        // An exact comparison, so a resting or sleeping body leaves its transform and change stamp
        // untouched.
        const bool moved = p.position.x != b.stepPose.position.x || p.position.y != b.stepPose.position.y ||
                           p.angle != b.stepPose.angle;
        b.stepPose = p;
        if (!moved) continue;
        Transform& t = *b.transform;
        const Vector3 cur = t.position();
        // z is not simulated and is carried over from the transform.
        if (cur.x != p.position.x || cur.y != p.position.y) t.SetPosition({p.position.x, p.position.y, cur.z});
        const float deg = p.angle * kRad2Deg;
        if (t.eulerZ() != deg) t.SetEulerZ(deg);
        // Without the new stamp, the next SyncTransforms would take this write for a script move.
        b.syncedStamp = t.changeStamp();
    }
    ManualTriggerPass();
    // The buffer is taken while game code runs, in case a call steps the world again.
    std::vector<ContactEvent> events = std::move(events_);
    // Empties the list but keeps its capacity, which goes back to events_ at the end so that later
    // steps can reuse it.
    events.clear();
    CollectEvents(events);
    if (!events.empty()) Deliver(events);
    events.clear();
    events_ = std::move(events);
}

}  // namespace engine::detail

// Box2D times every step, island and solver stage for its profile with a wall-clock read each;
// we never read that profile, so these stand in for its timer and read no clock. Box2D calls its
// timer through the dynamic linker, which picks the program's definitions over the library's.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
// Every interval reads as zero, so the times in Box2D's profile are zero as well.
float b2Timer::GetMilliseconds() const { return 0.0f; }
