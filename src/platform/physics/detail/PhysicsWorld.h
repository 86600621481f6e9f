#pragma once
// Internal to the physics module: the simulation behind the components. Only the module's own
// sources include this header; the Box2D types are only named here, never defined.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsDebugShape.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;

namespace detail {

struct ColliderRec;

// Run-wide settings behind Physics2D.
struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};
    bool queriesStartInColliders = true;
    bool reuseCollisionCallbacks = false;
    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;
    uint32_t collides[32];  // bit j of collides[i]: layers i and j collide
    PhysicsSettings() {
        for (auto& m : collides) m = 0xffffffffu;
    }
};
PhysicsSettings& Settings();

struct Pose {
    Vector2 position;
    float angle = 0;  // radians
};

struct BodyRec {
    uint64_t id = 0;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the static body of a collider that has no Rigidbody2D
    ColliderRec* ownCollider = nullptr;
    Transform* transform = nullptr;
    uint64_t syncedStamp = 0;
    std::vector<ColliderRec*> colliders;
    bool massDirty = true;
    bool mover = false;  // runs as kinematic because a script moves it
    // A script move (or MovePosition) turned into velocity for one step.
    bool driven = false;
    bool driveWritesBack = false;
    Pose driveTarget;
    Vector2 savedVelocity;
    float savedAngularVelocity = 0;
    bool movePosition = false, moveRotation = false;
    Pose moveTarget;
    Pose stepPose;  // where the last step left a kinematic body
};

struct ShapeSignature {
    Vector2 relPosition;
    float relAngle = 0;
    Vector2 scale{1, 1};
};

struct ColliderRec {
    uint64_t id = 0;
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    BodyRec* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t syncedStamp = 0;
    int layer = 0;
    bool dirty = true;
    ShapeSignature signature;
    // Whether any component besides colliders and bodies could hear its calls (cached by component count).
    std::size_t seenComponents = SIZE_MAX;
    bool listens = true;
};

struct ContactPair {
    ColliderRec* recA = nullptr;  // both live while the pair exists (a removed collider takes its pairs)
    ColliderRec* recB = nullptr;
    uint64_t idA = 0, idB = 0;
    std::vector<b2Contact*> live;  // touching Box2D contacts between the two
    bool manualTouch = false;      // overlap found by the pass over non-dynamic pairs
    bool delivered = false;        // enter sent, exit not yet
    bool touchedThisStep = false;
    uint64_t manualPass = 0;       // the last trigger pass that found the overlap
    bool trigger = false;
    Vector2 relVelocityBA;  // velocity of b minus a when the contact began
    bool active() const { return !live.empty() || manualTouch; }
};

struct ContactEvent {
    enum class Phase { Enter, Stay, Exit };
    Phase phase = Phase::Enter;
    bool trigger = false;
    Handle<Collider2D> a, b;
    Vector2 relVelocityBA;
    uint32_t firstContact = 0;  // into the world's contact buffer, normals from a towards b
    uint32_t contactCount = 0;
};

struct QueryHit {
    ColliderRec* rec = nullptr;
    Vector2 point, normal;
    float fraction = 0;
};

class ContactHooks;

Pose PoseOf(const Transform& t);
int SafeLayer(int layer);
ColliderRec* FixtureRec(const b2Fixture* f);

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running physics module, or null.
    static PhysicsWorld* Active();
    static void SetActive(PhysicsWorld* world);

    // Components joining and leaving.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    // Ends the collider's contacts with exit calls unless withCalls is false (a component mid-destruction).
    void RemoveCollider(Collider2D& c, bool withCalls = true);
    void MarkShapeDirty(Collider2D& c);
    void ApplyMaterial(Collider2D& c);
    // Builds pending colliders and masses.
    void Flush();
    // Adopts components that were enabled before the module existed.
    void AdoptExisting();

    void Step(float dt);
    // While quiet (a scene being torn down, the application quitting) removed colliders end their
    // contacts without exit calls.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    void SyncTransforms(bool forStep);
    void PrepareQuery();
    void RefilterLayers(int layerA, int layerB);
    void WakeAround(BodyRec& b);

    // Queries (flush and sync first).
    std::vector<QueryHit> RayCast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool triggers,
                                  std::size_t maxHits);
    std::vector<ColliderRec*> PointOverlaps(Vector2 point, int layerMask, bool triggers, std::size_t maxHits);
    std::vector<ColliderRec*> CircleOverlaps(Vector2 center, float radius, int layerMask, bool triggers,
                                             std::size_t maxHits);
    bool ColliderContains(const ColliderRec& rec, Vector2 point) const;
    Rect ColliderBounds(const ColliderRec& rec) const;
    std::vector<PhysicsDebugShape> DebugShapes();

    bool IsTouching(uint64_t a, uint64_t b) const;
    bool IsTouchingLayers(const ColliderRec& rec, int layerMask) const;
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t activePairCount() const;

    // Called by the Box2D hooks while it steps (buffering only, no game code).
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

    b2World& box2d() { return *world_; }

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    static PairKey KeyOf(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

    BodyRec* CreateBodyRec(Transform& t, Rigidbody2D* rb, ColliderRec* own);
    void DestroyBodyRec(BodyRec* b);
    void DetachFixtures(ColliderRec& c);
    void BuildCollider(ColliderRec& c);
    void ApplyMass(BodyRec& b);
    BodyRec* ResolveOwner(const Collider2D& c) const;
    ShapeSignature SignatureOf(const ColliderRec& c, const BodyRec& owner) const;
    void MarkSubtreeDirty(Transform& root);
    void AfterStep(float dt);
    void ManualTriggerPass();
    void CollectEvents(std::vector<ContactEvent>& events);
    std::vector<ContactEvent> TakePairsOf(uint64_t colliderId);
    ContactPair& PairFor(ColliderRec& a, ColliderRec& b);
    Vector2 VelocityOf(const Collider2D* c) const;
    GameObject* RigidbodyObjectOf(const Collider2D& c) const;
    bool Accepts(const ColliderRec& r, int layerMask, bool triggers) const;
    std::vector<ColliderRec*> PointOverlapsNow(Vector2 point, int layerMask, bool triggers, std::size_t maxHits);
    void Deliver(std::vector<ContactEvent>& events);
    void DeliverSide(const ContactEvent& e, bool toA);
    void FillContacts(const ContactPair& pair, std::vector<ContactPoint2D>& out) const;
    bool Listens(ColliderRec& rec) const;
    Collision2D& CollisionFor(bool reuse);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactHooks, void (*)(ContactHooks*)> hooks_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<ColliderRec*> dirty_;
    std::map<PairKey, ContactPair> pairs_;
    uint64_t nextId_ = 1;
    int delivering_ = 0;
    bool anyMassDirty_ = false;
    bool quiet_ = false;
    Collision2D reused_;
    std::vector<std::unique_ptr<Collision2D>> fresh_;  // kept between steps, handed out one per call
    std::size_t freshUsed_ = 0;
    uint64_t reusedFills_ = 0;
    std::vector<ContactPoint2D> contactBuffer_;
    float lastDt_ = 0.02f;
    // Kept between steps so a quiet step allocates nothing.
    uint64_t manualPass_ = 0;
    std::vector<b2Fixture*> queryHits_;
    std::vector<ContactEvent> events_;
};

}  // namespace detail
}  // namespace engine
