// Contact bookkeeping: Box2D's begin/end reports are counted per collider pair while it steps, and
// turned into enter/stay/exit calls after the step, when game code may run again.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine::detail {
namespace {
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// Finds the record of two colliders or creates it. Whatever the argument order, the lower id
// becomes side A: ids 7 and 3 give idA 3 and idB 7. The stored relative velocity and the contact
// normals are expressed in that order, so code that fills them has to compare with idA first.
ContactPair& PhysicsWorld::PairFor(ColliderRec& a, ColliderRec& b) {
    const PairKey key = KeyOf(a.id, b.id);
    auto [it, inserted] = pairs_.try_emplace(key);
    ContactPair& p = it->second;
    if (inserted) {
        ColliderRec& first = a.id < b.id ? a : b;
        ColliderRec& second = a.id < b.id ? b : a;
        p.recA = &first;
        p.recB = &second;
        p.idA = first.id;
        p.idB = second.id;
    }
    return p;
}

// Runs while Box2D is stepping, so it only records. A collider may own several fixtures, such as
// the pieces of a concave polygon, and a pair can then have several contacts at once. Each goes
// into the live list, but only the one that makes the pair active goes on from there.
void PhysicsWorld::OnBegin(b2Contact* contact) {
    ColliderRec* ra = FixtureRec(contact->GetFixtureA());
    ColliderRec* rb = FixtureRec(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    ContactPair& p = PairFor(*ra, *rb);
    const bool wasActive = p.active();
    p.live.push_back(contact);
    if (wasActive) return;
    // If the enter call was already made, the touch ended and came back before events were
    // collected. The pair then simply carries on with a stay, without an extra exit and enter.
    if (!p.delivered) {
        p.touchedThisStep = true;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    // Velocities before the solver answers the impact.
    const bool aFirst = ra->id == p.idA;
    // Box2D may list the two fixtures in either order, so the bodies are matched to the pair's
    // sides first. With A falling at (0, -5) onto a resting B, the stored velocity of B relative
    // to A is (0, 5).
    const b2Body* bodyA = (aFirst ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    const b2Body* bodyB = (aFirst ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    p.relVelocityBA = FromB2(bodyB->GetLinearVelocity()) - FromB2(bodyA->GetLinearVelocity());
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    ColliderRec* ra = FixtureRec(contact->GetFixtureA());
    ColliderRec* rb = FixtureRec(contact->GetFixtureB());
    if (!ra || !rb || ra == rb) return;
    // Uses find, not PairFor, so a contact that ends after TakePairsOf has removed its pair does
    // not create an empty one. The pair itself stays, since CollectEvents still has to make the
    // exit from it.
    const auto it = pairs_.find(KeyOf(ra->id, rb->id));
    if (it != pairs_.end()) std::erase(it->second.live, contact);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
    const ColliderRec* ra = FixtureRec(a);
    const ColliderRec* rb = FixtureRec(b);
    if (!ra || !rb) return true;
    // Each layer has a row of bits: for layers 2 and 5, bit 5 of row 2 decides. Only the first
    // collider's row is read, so the answer is independent of the order only if the table is
    // symmetric. Fixtures without a record collide.
    return (Settings().collides[ra->layer] >> rb->layer) & 1u;
}

// Non-dynamic pairs get no contacts from Box2D; a trigger between a script-moved collider and a
// static one is found here by testing the shapes directly.
void PhysicsWorld::ManualTriggerPass() {
    // Each pass gets a new number. Pairs found overlapping are stamped with it, and a pair still
    // carrying an older number at the end has come apart.
    ++manualPass_;
    // Layers of the colliders this pass could pair a trigger with: a trigger whose layer meets
    // none of them is skipped before any query.
    uint32_t present = 0;
    for (auto& cp : colliders_) {
        const ColliderRec& c = *cp;
        if (!c.owner || c.fixtures.empty()) continue;
        const b2Body* body = c.owner->body;
        if (body->GetType() != b2_dynamicBody && body->IsEnabled()) present |= 1u << c.layer;
    }
    struct Finder final : b2QueryCallback {
        std::vector<b2Fixture*>* hits = nullptr;
        uint32_t layers = 0;
        bool ReportFixture(b2Fixture* f) override {
            const ColliderRec* o = FixtureRec(f);
            if (o && ((layers >> o->layer) & 1u)) hits->push_back(f);
            return true;
        }
    } finder;
    finder.hits = &queryHits_;
    for (auto& cp : colliders_) {
        ColliderRec& c = *cp;
        if (!c.collider->isTrigger_ || !c.owner) continue;
        // With colliders present on layers 0 and 3 (binary 1001) and a row of 0110 the result is
        // 0, and the trigger costs no query.
        const uint32_t layers = Settings().collides[c.layer] & present;
        if (layers == 0) continue;
        b2Body* bodyA = c.owner->body;
        // Dynamic bodies are left out, as Box2D reports their contacts itself through OnBegin and
        // OnEnd.
        if (bodyA->GetType() == b2_dynamicBody || !bodyA->IsEnabled()) continue;
        finder.layers = layers;
        for (b2Fixture* fa : c.fixtures) {
            b2AABB box;
            // The bounding box only gathers candidates; the exact shape test follows below, after
            // the cheaper filters.
            fa->GetShape()->ComputeAABB(&box, bodyA->GetTransform(), 0);
            queryHits_.clear();
            world_->QueryAABB(&finder, box);
            for (b2Fixture* fb : queryHits_) {
                ColliderRec* o = FixtureRec(fb);
                b2Body* bodyB = fb->GetBody();
                if (!o || o == &c || bodyB == bodyA || bodyB->GetType() == b2_dynamicBody || !bodyB->IsEnabled()) continue;
                if (bodyA->GetType() == b2_staticBody && bodyB->GetType() == b2_staticBody) continue;
                if (!ShouldCollide(fa, fb)) continue;
                if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, bodyA->GetTransform(), bodyB->GetTransform())) continue;
                ContactPair& p = PairFor(c, *o);
                // The same pair can turn up again through another fixture, or from the other side
                // when both colliders are triggers. It is handled once per pass.
                if (p.manualPass == manualPass_) continue;
                p.manualPass = manualPass_;
                if (!p.active() && !p.delivered) {
                    p.touchedThisStep = true;
                    p.trigger = true;
                }
                p.manualTouch = true;
            }
        }
    }
    // A pair this pass did not stamp no longer overlaps. Dropping the flag lets CollectEvents make
    // its exit call.
    for (auto& [key, p] : pairs_) {
        if (p.manualTouch && p.manualPass != manualPass_) p.manualTouch = false;
    }
}

Vector2 PhysicsWorld::VelocityOf(const Collider2D* c) const {
    if (!c || !c->rec_ || !c->rec_->owner) return {};
    return FromB2(c->rec_->owner->body->GetLinearVelocity());
}

void PhysicsWorld::FillContacts(const ContactPair& pair, std::vector<ContactPoint2D>& out) const {
    for (b2Contact* contact : pair.live) {
        // A sensor has no contact points, and a contact in the list may have stopped touching.
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        const b2Manifold* m = contact->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from its fixture A to its fixture B. When those are swapped
        // against the pair, it is turned round, so the stored normal runs from the pair's A to its
        // B.
        const bool flip = FixtureRec(contact->GetFixtureA())->id != pair.idA;
        const Vector2 n = flip ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int32 i = 0; i < m->pointCount; ++i) {
            out.push_back({FromB2(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse, m->points[i].tangentImpulse});
        }
    }
}

// Tells whether some component could hear this collider's contact calls, on its own object or on
// its rigidbody's. Anything other than a collider or rigidbody counts, whether or not it handles
// contacts. The answer is cached in the record and worked out again when the component counts
// change.
bool PhysicsWorld::Listens(ColliderRec& rec) const {
    const GameObject* go = rec.collider->gameObject();
    const GameObject* bodyObject = rec.owner && rec.owner->rigidbody ? rec.owner->rigidbody->gameObject() : nullptr;
    if (bodyObject == go) bodyObject = nullptr;
    // Both counts are packed into one number: 3 components here and 2 on the body's object give 3
    // + 2 * 65536 = 131075.
    const std::size_t count = go->components().size() + (bodyObject ? bodyObject->components().size() << 16 : 0);
    if (count == rec.seenComponents) return rec.listens;
    rec.seenComponents = count;
    rec.listens = false;
    for (const GameObject* g : {go, bodyObject}) {
        if (!g) continue;
        for (const auto& c : g->components()) {
            if (!dynamic_cast<const Collider2D*>(c.get()) && !dynamic_cast<const Rigidbody2D*>(c.get())) rec.listens = true;
        }
    }
    return rec.listens;
}

// Compares whether each pair touches now with whether its enter was delivered, and so picks the
// phase. A pair that touches for two steps gives enter, then stay, then exit, and is then erased.
// No game code runs in here, so the map can be changed while it is walked; the calls are made
// later from the finished list.
void PhysicsWorld::CollectEvents(std::vector<ContactEvent>& events) {
    using Phase = ContactEvent::Phase;
    contactBuffer_.clear();
    auto make = [&](const ContactPair& p, Phase phase, bool withContacts, Vector2 relVel) {
        ContactEvent e;
        e.phase = phase;
        e.trigger = p.trigger;
        e.a = p.recA->collider;  // fresh handles: a pooled object may have been given a new identity
        e.b = p.recB->collider;
        e.relVelocityBA = relVel;
        // Kept as an index, because the buffer may move as later pairs append to it. With 4 points
        // already stored and 2 added here, the event holds first 4 and count 2.
        e.firstContact = static_cast<uint32_t>(contactBuffer_.size());
        if (withContacts && !p.trigger) FillContacts(p, contactBuffer_);
        e.contactCount = static_cast<uint32_t>(contactBuffer_.size()) - e.firstContact;
        events.push_back(e);
    };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        ContactPair& p = it->second;
        const bool now = p.active();
        if (now && !p.delivered) {
            p.delivered = true;
            // Uses the velocity saved in OnBegin, because the solver has changed the bodies'
            // velocities by now. A stay reads the current ones.
            make(p, Phase::Enter, true, p.relVelocityBA);
        } else if (now) {
            // Stays are the bulk of the calls (a pile of drops); skip pairs nobody can hear.
            if (Listens(*p.recA) || Listens(*p.recB)) {
                make(p, Phase::Stay, true, VelocityOf(p.recB->collider) - VelocityOf(p.recA->collider));
            }
        } else if (p.delivered) {
            p.delivered = false;
            make(p, Phase::Exit, false, {});
        } else if (p.touchedThisStep) {
            // The touch began and ended within one step. Both calls are made together, without
            // contact points, and delivered stays false so that the pair is erased below.
            make(p, Phase::Enter, false, p.relVelocityBA);
            make(p, Phase::Exit, false, {});
        }
        p.touchedThisStep = false;
        if (!p.active() && !p.delivered) {
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Removes the pairs of one collider and returns an exit for those whose enter was delivered. The
// others vanish silently, so no exit comes without an enter. Making the calls is left to the
// caller.
std::vector<ContactEvent> PhysicsWorld::TakePairsOf(uint64_t id) {
    std::vector<ContactEvent> out;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        const ContactPair& p = it->second;
        if (p.delivered) {
            ContactEvent e;
            e.phase = ContactEvent::Phase::Exit;
            e.trigger = p.trigger;
            e.a = p.recA->collider;
            e.b = p.recB->collider;
            out.push_back(std::move(e));
        }
        it = pairs_.erase(it);
    }
    return out;
}

GameObject* PhysicsWorld::RigidbodyObjectOf(const Collider2D& c) const {
    if (c.rec_ && c.rec_->owner && c.rec_->owner->rigidbody) return c.rec_->owner->rigidbody->gameObject();
    // Without a simulated body the owner is looked up through the hierarchy. Exit events need
    // this, since they are delivered even when the collider's record is gone.
    Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
    return rb ? rb->gameObject() : nullptr;
}

void PhysicsWorld::Deliver(std::vector<ContactEvent>& events) {
    // A callback may cause another delivery inside this one. Only the outermost resets the pool;
    // otherwise the nested one would overwrite Collision2D objects that outer callbacks are still
    // using.
    if (delivering_++ == 0) freshUsed_ = 0;
    for (const ContactEvent& e : events) {
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    --delivering_;
}

// Gives either the one shared instance or the next from a pool. The pool holds pointers, so
// references stay valid while it grows. Pooled objects are filled again from the next outermost
// delivery on, so their contents last no longer than that.
Collision2D& PhysicsWorld::CollisionFor(bool reuse) {
    if (reuse) return reused_;
    if (freshUsed_ == fresh_.size()) fresh_.push_back(std::make_unique<Collision2D>());
    return *fresh_[freshUsed_++];
}

void PhysicsWorld::DeliverSide(const ContactEvent& e, bool toA) {
    using Phase = ContactEvent::Phase;
    Collider2D* self = (toA ? e.a : e.b).get();
    Collider2D* other = (toA ? e.b : e.a).get();
    if (!self || !other) return;
    // Enter and stay need both colliders still in the simulation. An exit goes through, because
    // leaving the simulation may be what caused it.
    if (e.phase != Phase::Exit && (!self->rec_ || !other->rec_)) return;
    GameObject* go = self->gameObject();
    if (!go) return;
    GameObject* bodyObject = RigidbodyObjectOf(*self);
    // The collider's own object hears the call first, then its rigidbody's object. If they are the
    // same, it is listed once.
    const std::array<GameObject*, 2> targets{go, bodyObject != go ? bodyObject : nullptr};

    const bool reuse = Settings().reuseCollisionCallbacks;
    Collision2D* collision = nullptr;
    uint64_t filledAt = 0;
    bool called = false;
    for (GameObject* target : targets) {
        if (!target) continue;
        const auto& comps = target->components();
        // Goes by index and reads the size each round, since a callback may add components and
        // move the vector's storage.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (target->destroying() || !target->activeInHierarchy()) break;
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (called) {
                // An earlier call may have switched off or destroyed either side.
                self = (toA ? e.a : e.b).get();
                other = (toA ? e.b : e.a).get();
                if (!self || !other) return;
            }
            called = true;
            if (e.trigger) {
                switch (e.phase) {
                    case Phase::Enter: c->OnTriggerEnter2D(*other); break;
                    case Phase::Stay: c->OnTriggerStay2D(*other); break;
                    case Phase::Exit: c->OnTriggerExit2D(*other); break;
                }
                continue;
            }
            if (!collision) collision = &CollisionFor(reuse);
            // A reused instance is refilled when a nested call has written over it.
            if (filledAt == 0 || (reuse && reusedFills_ != filledAt)) {
                // The stored velocity is B minus A, which is other minus self when A receives. For
                // B the sign is turned.
                collision->Set(other, self, toA ? e.relVelocityBA : -e.relVelocityBA);
                auto& points = collision->mutableContacts();
                for (uint32_t k = 0; k < e.contactCount; ++k) {
                    ContactPoint2D q = contactBuffer_[e.firstContact + k];
                    // The stored normal runs from A to B. With a floor as A and a ball on it as B
                    // it is (0, 1): the ball gets (0, 1) and the floor (0, -1).
                    if (toA) q.normal = -q.normal;  // from the other collider towards the receiver
                    points.push_back(q);
                }
                // Every fill raises the counter. If this one made it 5 and a nested delivery makes
                // it 6, the mismatch refills the shared instance before the next receiver sees it.
                filledAt = ++reusedFills_;
            }
            switch (e.phase) {
                case Phase::Enter: c->OnCollisionEnter2D(*collision); break;
                case Phase::Stay: c->OnCollisionStay2D(*collision); break;
                case Phase::Exit: c->OnCollisionExit2D(*collision); break;
            }
        }
    }
}

bool PhysicsWorld::IsTouching(uint64_t a, uint64_t b) const {
    const auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && it->second.active();
}

bool PhysicsWorld::IsTouchingLayers(const ColliderRec& rec, int layerMask) const {
    for (const auto& [key, p] : pairs_) {
        if (!p.active() || (key.first != rec.id && key.second != rec.id)) continue;
        const Collider2D* other = (key.first == rec.id ? p.recB : p.recA)->collider;
        // The unsigned cast makes a mask of -1 mean all layers, with a well-defined shift.
        if (other && other->gameObject() && ((static_cast<unsigned>(layerMask) >> SafeLayer(other->gameObject()->layer())) & 1u)) {
            return true;
        }
    }
    return false;
}

std::size_t PhysicsWorld::activePairCount() const {
    // Pairs that have come apart but still wait for their exit call are not counted.
    return static_cast<std::size_t>(std::count_if(pairs_.begin(), pairs_.end(), [](const auto& kv) { return kv.second.active(); }));
}

}  // namespace engine::detail
